// The pawns seldom move, so what is known about a structure is kept in a table that all threads
// share without a lock. Two of them may mix their words in one slot; but the key is stored XORed
// with the other words, so such a slot matches no position.
#pragma once

#include <atomic>

#include "common/aligned_memory.h"
#include "common/search_block.h"

using PawnHashSlot = std::array<std::atomic<std::uint64_t>, sizeof(PawnHashEntry) / 8>;

// Without the memory for it at start-up there is no table, and each structure is analysed anew.
inline std::uint64_t pawn_hash_table_size = 16384;  // entries; a power of two, or 0 for no table
inline AlignedArray<PawnHashSlot> pawn_hash_table;

// An empty table of at most this many entries. If memory is short, the old one stays.
bool ResizePawnHashTable(std::uint64_t entries);

// The evaluation goes on without a table.
void FreePawnHashTable();

// Also forgets the root block's copy of an entry. Before the table is made, only that.
void ClearPawnHashTable();

// There must be a table.
inline PawnHashSlot& PawnHashSlotFor(HashKey pawn_hash_key) {
    return pawn_hash_table[static_cast<std::size_t>(pawn_hash_key & (pawn_hash_table_size - 1))];
}

// Fetches or computes the block's pawn_score. There must be a pawn on the board: the key of no
// pawns, zero, marks an empty entry.
void ProbePawnHashTable(SearchBlock& block);
