#include "search/eval/pawn_hash.h"

#include "search/eval/pawns.h"

namespace {

using EntryWords = std::array<std::uint64_t, std::tuple_size_v<PawnHashSlot>>;

// Its own inverse.
EntryWords MixKey(EntryWords words) {
    static_assert(offsetof(PawnHashEntry, key) == 0);
    words[0] ^= words[1] ^ words[2] ^ words[3];
    return words;
}

PawnHashEntry Load(const PawnHashSlot& slot) {
    const auto word = [&](int i) { return slot[i].load(std::memory_order_relaxed); };
    return std::bit_cast<PawnHashEntry>(MixKey({word(0), word(1), word(2), word(3)}));
}

void Store(PawnHashSlot& slot, const PawnHashEntry& entry) {
    const EntryWords words = MixKey(std::bit_cast<EntryWords>(entry));
    for (std::size_t i = 0; i < words.size(); ++i)
        slot[i].store(words[i], std::memory_order_relaxed);
}

}  // namespace

bool ResizePawnHashTable(std::uint64_t entries) {
    entries = std::bit_floor(std::max<std::uint64_t>(entries, 1));
    auto table = AlignedMalloc<PawnHashSlot>(entries);
    if (!table) return false;
    pawn_hash_table = std::move(table);
    pawn_hash_table_size = entries;
    return true;
}

void FreePawnHashTable() {
    pawn_hash_table.reset();
    pawn_hash_table_size = 0;
}

void ClearPawnHashTable() {
    root_block.pawn_score = {};
    if (!pawn_hash_table) return;
    for (std::uint64_t i = 0; i < pawn_hash_table_size; ++i) Store(PawnHashSlotFor(i), {});
}

void ProbePawnHashTable(SearchBlock& block) {
    if (!pawn_hash_table) {
        block.pawn_score = AnalysePawns(block.position);
        return;
    }
    PawnHashSlot& slot = PawnHashSlotFor(block.position.pawn_hash_key);
    block.pawn_score = Load(slot);
    if (block.pawn_score.key == block.position.pawn_hash_key) [[likely]] {
        return;
    }
    block.pawn_score = AnalysePawns(block.position);
    Store(slot, block.pawn_score);
}
