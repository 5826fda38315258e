#include "search/hash_table.h"

#include <cstring>
#include <span>

#include "search/eval/pawn_hash.h"

namespace {

std::span<HashBucket> Buckets() {
    return {trans_ref.get(), hash_mask + 1};
}

}  // namespace

bool ResizeHashTable(std::uint64_t entries) {
    auto table = AlignedMalloc<HashBucket>(entries / BUCKET_SIZE);
    if (!table) return false;
    trans_ref = std::move(table);
    hash_table_size = entries;
    hash_mask = static_cast<std::size_t>(entries / BUCKET_SIZE - 1);
    return true;
}

void ClearHashTables() {
    transposition_age = 0;
    std::memset(static_cast<void*>(Buckets().data()), 0, Buckets().size_bytes());
    ClearPawnHashTable();
}

void ForgetHashScores() {
    for (HashBucket& bucket : Buckets()) {
        for (HashEntry& entry : bucket) {
            const auto [key, data] = entry.Read();
            if (data.bound() == NO_BOUND) continue;
            entry.Write(key, HashData::Pack(0, data.draft(), data.move(), NO_BOUND, data.age()));
        }
    }
}

void StoreHashMove(HashKey key, Move move) {
    HashEntry& entry = EntryToReplace(key);
    const auto [stored_key, old] = entry.Read();
    entry.Write(key, stored_key == key
                         ? HashData::Pack(old.value(), old.draft(), move, old.bound(), old.age())
                         : HashData::Pack(0, 0, move, NO_BOUND, transposition_age));
}
