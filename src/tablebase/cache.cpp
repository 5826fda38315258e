#include "tablebase/cache.h"

#include <bit>
#include <utility>

#include "common/spin_lock.h"
#include "platform/pages.h"
#include "tablebase/storage.h"

namespace {

using NodeNumber = std::uint32_t;

// Node 0 holds no block. It ends the chains of the buckets, and closes the ring in which all others
// are ordered by their last use. Zeroed memory is therefore an empty cache.
constexpr NodeNumber NONE = 0;

struct TbCacheNode {
    std::uint64_t key;
    NodeNumber older;
    NodeNumber newer;
    NodeNumber next_in_bucket;
};

constexpr std::size_t BYTES_PER_BLOCK = sizeof(TbBlock) + sizeof(TbCacheNode) + sizeof(NodeNumber);
static_assert(BYTES_PER_BLOCK + sizeof(TbCacheNode) <= TB_CACHE_ENTRY_BYTES);

struct alignas(CACHE_LINE) Cache {
    NodeNumber capacity = 0;
    NodeNumber bucket_mask = 0;
    TbCacheNode* nodes = nullptr;  // the three arrays share one allocation
    TbBlock* blocks = nullptr;
    NodeNumber* buckets = nullptr;

    alignas(CACHE_LINE) SpinLock lock;
    NodeNumber used = 0;
} cache;

std::uint64_t Key(int table_id, int side, std::uint32_t block) {
    return static_cast<std::uint64_t>(2 * table_id + side) << 32 | block;
}

NodeNumber& Bucket(std::uint64_t key) {
    constexpr std::uint64_t SCRAMBLE = 0x9E3779B97F4A7C15;
    return cache.buckets[key * SCRAMBLE >> 32 & cache.bucket_mask];
}

// The link that leads to the key's node, or the NONE at the end of its bucket.
NodeNumber& LinkTo(std::uint64_t key) {
    NodeNumber* link = &Bucket(key);
    while (*link != NONE && cache.nodes[*link].key != key) {
        link = &cache.nodes[*link].next_in_bucket;
    }
    return *link;
}

TbBlock& BlockOf(NodeNumber number) {
    return cache.blocks[number - 1];
}

void LeaveRing(NodeNumber number) {
    const TbCacheNode& node = cache.nodes[number];
    cache.nodes[node.older].newer = node.newer;
    cache.nodes[node.newer].older = node.older;
}

void JoinRingAsNewest(NodeNumber number) {
    const NodeNumber newest = cache.nodes[NONE].older;
    cache.nodes[number].older = newest;
    cache.nodes[number].newer = NONE;
    cache.nodes[newest].newer = number;
    cache.nodes[NONE].older = number;
}

NodeNumber EvictOldest() {
    const NodeNumber oldest = cache.nodes[NONE].newer;
    LeaveRing(oldest);
    LinkTo(cache.nodes[oldest].key) = cache.nodes[oldest].next_in_bucket;
    return oldest;
}

void Insert(std::uint64_t key, const TbBlock& block) {
    const SpinGuard guard(cache.lock);
    if (LinkTo(key) != NONE) return;  // another thread missed it too, and was quicker
    const NodeNumber number = cache.used < cache.capacity ? ++cache.used : EvictOldest();
    cache.nodes[number].key = key;
    cache.nodes[number].next_in_bucket = NONE;
    LinkTo(key) = number;
    JoinRingAsNewest(number);
    BlockOf(number) = block;
}

// Entries of two bytes are little-endian.
std::optional<int> EntryAt(const TbBlock& block, std::size_t offset, int entry_bytes) {
    if (offset + entry_bytes > block.size) return std::nullopt;
    if (entry_bytes == 1) return static_cast<std::int8_t>(block.bytes[offset]);
    return static_cast<std::int16_t>(block.bytes[offset] | block.bytes[offset + 1] << 8);
}

}  // namespace

bool TbSetCache(std::uint64_t bytes) {
    TbCloseFiles();
    if (cache.nodes) FreePages(cache.nodes, cache.capacity * TB_CACHE_ENTRY_BYTES);
    cache.nodes = nullptr;
    cache.capacity = cache.used = 0;

    const std::uint64_t entries = bytes / TB_CACHE_ENTRY_BYTES;
    if (entries == 0) return true;
    if (!std::in_range<NodeNumber>(entries + 1) || !std::in_range<std::size_t>(bytes)) return false;
    const auto capacity = static_cast<NodeNumber>(entries);
    void* const memory = AllocatePages(capacity * TB_CACHE_ENTRY_BYTES, PageUse::Sparse);
    if (!memory) return false;

    cache.capacity = capacity;
    cache.bucket_mask = std::bit_floor(capacity) - 1;
    cache.nodes = static_cast<TbCacheNode*>(memory);
    cache.blocks = reinterpret_cast<TbBlock*>(cache.nodes + capacity + 1);
    cache.buckets = reinterpret_cast<NodeNumber*>(cache.blocks + capacity);
    return true;
}

bool TbHasCache() {
    return cache.capacity > 0;
}

std::optional<int> TbCacheReadEntry(const TbDescriptor& table, int stored_side,
                                    std::uint64_t index) {
    const std::uint64_t byte = index * table.entry_bytes();
    const auto block_number = static_cast<std::uint32_t>(byte / TB_BLOCK_SIZE);
    const std::size_t offset = byte % TB_BLOCK_SIZE;
    const std::uint64_t key = Key(table.id, stored_side, block_number);
    {
        const SpinGuard guard(cache.lock);
        if (const NodeNumber number = LinkTo(key); number != NONE) {
            LeaveRing(number);
            JoinRingAsNewest(number);
            return EntryAt(BlockOf(number), offset, table.entry_bytes());
        }
    }
    TbBlock block;
    if (!TbReadBlock(table, *tb_storage[table.id][stored_side], block_number, block)) return {};
    Insert(key, block);
    return EntryAt(block, offset, table.entry_bytes());
}
