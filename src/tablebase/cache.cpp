#include "tablebase/cache.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <thread>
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
    std::uint32_t joined;  // the cache's count of moves to the newest end when this one was last
    std::uint32_t size;
};

// A cached block is kept in words, which readers load while a writer may be changing them.
constexpr std::size_t WORDS_PER_BLOCK = TB_BLOCK_SIZE / sizeof(std::uint64_t);
using Words = std::array<std::uint64_t, WORDS_PER_BLOCK>;

constexpr std::size_t BYTES_PER_BLOCK = sizeof(Words) + sizeof(TbCacheNode) + sizeof(NodeNumber);
static_assert(BYTES_PER_BLOCK + sizeof(TbCacheNode) <= TB_CACHE_ENTRY_BYTES);

// The buckets are spread over these, each counting the changes to its buckets' chains: odd while
// one is under way.
constexpr std::size_t STRIPES = 1024;

struct alignas(CACHE_LINE) Cache {
    NodeNumber capacity = 0;
    NodeNumber bucket_mask = 0;
    NodeNumber recent = 0;         // a block used this recently is not moved again
    TbCacheNode* nodes = nullptr;  // the three arrays share one allocation
    Words* blocks = nullptr;
    NodeNumber* buckets = nullptr;

    // Every change is made under the lock, by one thread at a time.
    alignas(CACHE_LINE) SpinLock lock;
    NodeNumber used = 0;
    std::uint32_t joins = 0;

    alignas(CACHE_LINE) std::array<std::uint32_t, STRIPES> stripes{};
} cache;

// Readers take no lock: they load what writers store, and find out from the stripe whether it
// changed meanwhile. Every store releases and every load acquires, which costs nothing more on
// most processors: a reader that saw any word of a change then also sees the stripe that the
// change made odd, and the stripe's last look cannot be made before the loads it vouches for.
template <typename T>
T Load(T& variable) {
    return std::atomic_ref(variable).load(std::memory_order_acquire);
}

template <typename T>
void Store(T& variable, T value) {
    std::atomic_ref(variable).store(value, std::memory_order_release);
}

std::uint64_t Key(int table_id, int side, std::uint32_t block) {
    return static_cast<std::uint64_t>(2 * table_id + side) << 32 | block;
}

std::uint64_t BucketNumber(std::uint64_t key) {
    constexpr std::uint64_t SCRAMBLE = 0x9E3779B97F4A7C15;
    return key * SCRAMBLE >> 32 & cache.bucket_mask;
}

NodeNumber& Bucket(std::uint64_t key) {
    return cache.buckets[BucketNumber(key)];
}

std::uint32_t& StripeOf(std::uint64_t key) {
    return cache.stripes[BucketNumber(key) % STRIPES];
}

// A change to a chain of the key's stripe, and to the nodes that leave or join it: readers of the
// stripe that saw any of it look again. Only under the lock.
class ChangeOfChain {
public:
    explicit ChangeOfChain(std::uint64_t key) : stripe_(StripeOf(key)) {
        Store(stripe_, stripe_ + 1);
    }
    ~ChangeOfChain() { std::atomic_ref(stripe_).store(stripe_ + 1, std::memory_order_release); }
    ChangeOfChain(const ChangeOfChain&) = delete;
    ChangeOfChain& operator=(const ChangeOfChain&) = delete;

private:
    std::uint32_t& stripe_;
};

// The link that leads to the key's node, or the NONE at the end of its bucket. Only under the lock.
NodeNumber& LinkTo(std::uint64_t key) {
    NodeNumber* link = &Bucket(key);
    while (*link != NONE && cache.nodes[*link].key != key) {
        link = &cache.nodes[*link].next_in_bucket;
    }
    return *link;
}

Words& BlockOf(NodeNumber number) {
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
    Store(cache.joins, cache.joins + 1);
    Store(cache.nodes[number].joined, cache.joins);
}

// Blocks that were used again since a quarter of the cache joined after them keep their place, so
// that the blocks in use at the moment are found without writing anything. The others move to the
// newest end, as with every use in a small cache.
void NoteUse(NodeNumber number, std::uint64_t key) {
    if (Load(cache.joins) - Load(cache.nodes[number].joined) < cache.recent) return;
    const SpinGuard guard(cache.lock);
    if (cache.nodes[number].key != key) return;  // it was given to another block meanwhile
    LeaveRing(number);
    JoinRingAsNewest(number);
}

NodeNumber EvictOldest() {
    const NodeNumber oldest = cache.nodes[NONE].newer;
    LeaveRing(oldest);
    const std::uint64_t key = cache.nodes[oldest].key;
    const ChangeOfChain change(key);
    Store(LinkTo(key), cache.nodes[oldest].next_in_bucket);
    return oldest;
}

// Eight bytes a word, the first one lowest.
void StoreBlock(const TbBlock& block, Words& words) {
    for (std::size_t word = 0; word * 8 < block.size; ++word) {
        std::uint64_t packed = 0;
        for (std::size_t byte = std::min<std::size_t>(8 * word + 8, block.size); byte > 8 * word;) {
            packed = packed << 8 | block.bytes[--byte];
        }
        Store(words[word], packed);
    }
}

void Insert(std::uint64_t key, const TbBlock& block) {
    const SpinGuard guard(cache.lock);
    if (LinkTo(key) != NONE) return;  // another thread missed it too, and was quicker
    const NodeNumber number = cache.used < cache.capacity ? ++cache.used : EvictOldest();
    TbCacheNode& node = cache.nodes[number];
    Store(node.key, key);
    Store(node.size, static_cast<std::uint32_t>(block.size));
    StoreBlock(block, BlockOf(number));
    {
        const ChangeOfChain change(key);
        NodeNumber& bucket = Bucket(key);
        Store(node.next_in_bucket, bucket);
        Store(bucket, number);
    }
    JoinRingAsNewest(number);
}

// Entries of two bytes are little-endian, and never span two words.
std::optional<int> EntryAt(std::uint64_t word, std::size_t offset, int entry_bytes) {
    const auto bytes = static_cast<std::uint16_t>(word >> offset % 8 * 8);
    if (entry_bytes == 1) return static_cast<std::int8_t>(bytes);
    return static_cast<std::int16_t>(bytes);
}

std::optional<int> EntryAt(const TbBlock& block, std::size_t offset, int entry_bytes) {
    if (offset + entry_bytes > block.size) return std::nullopt;
    if (entry_bytes == 1) return static_cast<std::int8_t>(block.bytes[offset]);
    return static_cast<std::int16_t>(block.bytes[offset] | block.bytes[offset + 1] << 8);
}

struct Found {
    NodeNumber number;
    std::optional<int> entry;
};

// The key's node and the entry in its block, or NONE: what the cache held at one moment.
Found Find(std::uint64_t key, std::size_t offset, int entry_bytes) {
    std::uint32_t& stripe = StripeOf(key);
    for (int looks = 1;; ++looks) {
        const std::uint32_t changes = std::atomic_ref(stripe).load(std::memory_order_acquire);
        if (changes % 2 == 0) {
            Found found = {NONE, std::nullopt};
            NodeNumber number = Load(Bucket(key));
            // A chain that is changing may lead anywhere, even round in a circle.
            for (NodeNumber steps = 0; number != NONE && steps <= cache.capacity; ++steps) {
                TbCacheNode& node = cache.nodes[number];
                if (Load(node.key) == key) {
                    found.number = number;
                    if (offset + entry_bytes <= Load(node.size)) {
                        found.entry =
                            EntryAt(Load(BlockOf(number)[offset / 8]), offset, entry_bytes);
                    }
                    break;
                }
                number = Load(node.next_in_bucket);
            }
            if (Load(stripe) == changes) return found;
        }
        // The writer may have lost its processor in the middle of a change.
        if (looks > SPINS_BEFORE_YIELDING) {
            std::this_thread::yield();
        } else {
            RelaxProcessor();
        }
    }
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
    cache.recent = std::max<NodeNumber>(1, capacity / 4);
    cache.nodes = static_cast<TbCacheNode*>(memory);
    cache.blocks = reinterpret_cast<Words*>(cache.nodes + capacity + 1);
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
    if (const Found found = Find(key, offset, table.entry_bytes()); found.number != NONE) {
        NoteUse(found.number, key);
        return found.entry;
    }
    TbBlock block;
    if (!TbReadBlock(table, *tb_storage[table.id][stored_side], block_number, block)) return {};
    Insert(key, block);
    return EntryAt(block, offset, table.entry_bytes());
}
