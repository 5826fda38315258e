// The transposition table: what is known about positions that were searched before.
//
// All threads share it without a lock. An entry is two words, the data and the data XORed with the
// position's key, so an entry that two writers have mixed fits no key and is simply not found.
// Other races only lose an entry.
#pragma once

#include <atomic>
#include <climits>
#include <optional>

#include "board/keys.h"
#include "common/aligned_memory.h"
#include "common/search_block.h"

enum Bound : int { NO_BOUND, LOWER, UPPER, EXACT };

constexpr int TABLEBASE_DRAFT = 256;                // deeper than any search
constexpr int DEEPEST_DRAFT = TABLEBASE_DRAFT - 1;  // that a search stores
constexpr int HASH_AGES = 8;

// Bits 0-16 hold the value, 17-31 the draft, 32-52 the move, 59-60 the bound and 61-63 the age.
struct HashData {
    static constexpr Score VALUE_OFFSET = 1 << 16;

    static HashData Pack(Score value, int draft, Move move, Bound bound, int age) {
        const auto at = [](int shift, std::uint64_t field) { return field << shift; };
        return {at(0, value + VALUE_OFFSET) | at(17, draft) | at(32, move.word()) | at(59, bound) |
                at(61, age)};
    }

    Score value() const { return Bits(0, 17) - VALUE_OFFSET; }  // a mate counts from this position
    int draft() const { return Bits(17, 15); }                  // the depth it was searched to
    Move move() const { return Move(Bits(32, Move::BITS)); }
    Bound bound() const { return static_cast<Bound>(Bits(59, 2)); }
    int age() const { return Bits(61, 3); }

    // The value with a mate counted from the root.
    Score value_at(int ply) const { return ShiftMate(value(), ROOT_PLY - ply); }

    static Score ShiftMate(Score score, int plies) {
        if (!IsMateScore(score)) return score;
        return score > 0 ? score + plies : score - plies;
    }

    int Bits(int shift, int width) const {
        return static_cast<int>(word >> shift) & ((1 << width) - 1);
    }

    std::uint64_t word;
};

class HashEntry {
public:
    struct Contents {
        HashKey key;
        HashData data;
    };

    Contents Read() const {
        const std::uint64_t data = word1_.load(std::memory_order_relaxed);
        return {data ^ word2_.load(std::memory_order_relaxed), {data}};
    }
    void Write(HashKey key, HashData data) {
        word1_.store(data.word, std::memory_order_relaxed);
        word2_.store(data.word ^ key, std::memory_order_relaxed);
    }

private:
    std::atomic<std::uint64_t> word1_;
    std::atomic<std::uint64_t> word2_;
};

constexpr int BUCKET_SIZE = 4;
using HashBucket = std::array<HashEntry, BUCKET_SIZE>;
static_assert(sizeof(HashBucket) == CACHE_LINE);

// Without the memory for it at start-up there is no table: nothing is then found or stored.
inline AlignedArray<HashBucket> trans_ref;
inline std::uint64_t hash_table_size = 65'536;  // entries, a power of two, or 0 for no table
inline std::size_t hash_mask = 0;
inline int transposition_age = 0;  // every search advances it, so that old entries give way first

// The new table is empty and holds the largest power of two of entries, at least one bucket, that
// is not more than asked for. Without the memory for it the old one stays, and the result is false.
bool ResizeHashTable(std::uint64_t entries);

// The search goes on without a table.
void FreeHashTable();

// Empties the pawn hash table too.
void ClearHashTables();

// Keeps the moves, which still help to order the search.
void ForgetHashScores();

// Makes the move the position's hash move, and leaves what else is known about it.
void StoreHashMove(HashKey key, Move move);

inline HashKey TableKey(const SearchBlock& block, Colour side) {
    return KeyWithSide(block.position.hash_key, side);
}

// Only the low half of the key chooses the bucket; the check word covers all of it.
inline HashBucket& BucketFor(HashKey key) {
    return trans_ref[static_cast<std::uint32_t>(key) & hash_mask];
}

inline void PrefetchHashEntry(HashKey key) {
    if (trans_ref) __builtin_prefetch(&BucketFor(key));
}

// The position's entry, or else an empty one, which has no move, no draft and no bound. No entry
// that is stored is all zeros, because its value is offset. An entry that is found becomes young
// again.
inline HashData FindHashEntry(HashKey key) {
    if (!trans_ref) return {0};
    for (HashEntry& entry : BucketFor(key)) {
        const auto [stored_key, data] = entry.Read();
        if (stored_key != key) continue;
        if (data.age() != transposition_age) {
            entry.Write(key, HashData::Pack(data.value(), data.draft(), data.move(), data.bound(),
                                            transposition_age));
        }
        return data;
    }
    return {0};
}

// The same, with nothing for a position that has no entry.
inline std::optional<HashData> ProbeHashTable(HashKey key) {
    const HashData data = FindHashEntry(key);
    if (data.word == 0) return std::nullopt;
    return data;
}

// The position's own entry; else the shallowest of an earlier search; else the shallowest. There
// must be a table.
inline HashEntry& EntryToReplace(HashKey key) {
    constexpr int CURRENT_SEARCH = 1 << 15;  // outweighs any draft
    HashBucket& bucket = BucketFor(key);
    int least = INT_MAX;
    for (int i = 0; i < BUCKET_SIZE; ++i) {
        const auto [stored_key, data] = bucket[i].Read();
        const int worth = data.draft() + (data.age() == transposition_age ? CURRENT_SEARCH : 0);
        // The index rides in the low bits and settles ties.
        least = std::min(least, (stored_key == key ? 0 : worth + 1) * BUCKET_SIZE + i);
    }
    return bucket[least % BUCKET_SIZE];
}

inline void StoreHashEntry(HashKey key, int ply, int depth, Bound bound, Score value, Move move) {
    if (!trans_ref) return;
    const Score from_here = HashData::ShiftMate(value, ply - ROOT_PLY);
    EntryToReplace(key).Write(key,
                              HashData::Pack(from_here, depth, move, bound, transposition_age));
}
