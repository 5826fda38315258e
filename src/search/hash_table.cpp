/*
 * Allocates, frees and rewrites the transposition table as a whole, while probing and ordinary
 * storing stay inline in the header. The pointer, the entry count and the mask describe one
 * allocation and change together without a lock, so no thread may be using the table during a
 * resize or a free.
 */
#include "search/hash_table.h"

#include <bit>
#include <cstring>
#include <span>

#include "search/eval/pawn_hash.h"

namespace {

// None before the first allocation.
std::span<HashBucket> Buckets() {
    if (!trans_ref) return {};
    return {trans_ref.get(), hash_mask + 1};
}

}  // namespace

bool ResizeHashTable(std::uint64_t entries) {
    // A power of two lets the mask pick a bucket: 1000 entries give 250 buckets, rounded down to
    // 128, so 512 entries and mask 127.
    const std::uint64_t buckets = std::bit_floor(std::max<std::uint64_t>(entries / BUCKET_SIZE, 1));
    auto table = AlignedMalloc<HashBucket>(buckets);
    if (!table) return false;
    trans_ref = std::move(table);
    hash_table_size = buckets * BUCKET_SIZE;
    hash_mask = static_cast<std::size_t>(buckets - 1);
    return true;
}

void FreeHashTable() {
    trans_ref.reset();
    hash_table_size = 0;
    hash_mask = 0;
}

void ClearHashTables() {
    transposition_age = 0;
    if (const std::span<HashBucket> buckets = Buckets(); !buckets.empty())
        std::memset(static_cast<void*>(buckets.data()), 0, buckets.size_bytes());
    if (pawn_hash_table) ClearPawnHashTable();
}

void ForgetHashScores() {
    for (HashBucket& bucket : Buckets()) {
        for (HashEntry& entry : bucket) {
            const auto [key, data] = entry.Read();
            // Skipping these keeps empty slots all zeros, since packing even a zero value sets a
            // bit.
            if (data.bound() == NO_BOUND) continue;
            entry.Write(key, HashData::Pack(0, data.draft(), data.move(), NO_BOUND, data.age()));
        }
    }
}

void StoreHashMove(HashKey key, Move move) {
    if (!trans_ref) return;
    HashEntry& entry = EntryToReplace(key);
    const auto [stored_key, old] = entry.Read();
    entry.Write(key, stored_key == key
                         ? HashData::Pack(old.value(), old.draft(), move, old.bound(), old.age())
                         : HashData::Pack(0, 0, move, NO_BOUND, transposition_age));
}
