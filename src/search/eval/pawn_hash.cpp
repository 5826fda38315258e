#include "search/eval/pawn_hash.h"

#include <cstring>

#include "search/eval/pawns.h"

namespace {

using EntryWords = std::array<std::uint64_t, std::tuple_size_v<PawnHashSlot>>;

// Its own inverse.
EntryWords MixKey(EntryWords words) {
    static_assert(offsetof(PawnHashEntry, key) == 0);
    words[0] ^= words[1] ^ words[2] ^ words[3];
    return words;
}

void Store(PawnHashSlot& slot, const PawnHashEntry& entry) {
    const EntryWords words = MixKey(std::bit_cast<EntryWords>(entry));
    for (std::size_t i = 0; i < words.size(); ++i)
        slot[i].store(words[i], std::memory_order_relaxed);
}

// Out of line, for it is seldom called and its copies of a whole entry would cost every
// evaluation a larger frame.
[[gnu::noinline]] void AnalyseAndStore(SearchBlock& block, PawnHashSlot* slot) {
    block.pawn_score = AnalysePawns(block.position);
    if (slot) Store(*slot, block.pawn_score);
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
    if (!pawn_hash_table) [[unlikely]] {
        AnalyseAndStore(block, nullptr);
        return;
    }
    const HashKey key = block.position.pawn_hash_key;
    PawnHashSlot& slot = PawnHashSlotFor(key);
    // The words are tested where they lie and copied one by one: a copy of the whole entry goes
    // through the stack.
    const auto word = [&](int i) { return slot[i].load(std::memory_order_relaxed); };
    const std::uint64_t first = word(1), second = word(2), third = word(3);
    if ((word(0) ^ first ^ second ^ third) != key) [[unlikely]] {
        AnalyseAndStore(block, &slot);
        return;
    }
    auto* const entry = reinterpret_cast<unsigned char*>(&block.pawn_score);
    std::memcpy(entry, &key, sizeof key);
    std::memcpy(entry + 8, &first, sizeof first);
    std::memcpy(entry + 16, &second, sizeof second);
    std::memcpy(entry + 24, &third, sizeof third);
}
