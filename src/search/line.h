// How a line of play ends, and how the best line travels up to the root.
#pragma once

#include <span>

#include "common/search_block.h"
#include "search/eval/evaluate.h"
#include "search/root_moves.h"

// Makes row `row` a line whose last move is that of ply `last`.
inline void CloseLine(SearchBlock& block, int row, int last, LineEnd end) {
    PrincipalVariation& line = block.pv[row];
    line.pathl = last;
    line.pathd = iteration_depth;
    line.pathh = end;
}

// The node has its value without a move. If its parent can use that, the parent's line ends here.
inline Score EndLine(SearchBlock& block, int ply, Score value, Score beta,
                     LineEnd end = LineEnd::Normal) {
    if (value < beta) {
        block.pv[ply - 1].path[ply - 1] = block.curmv[ply - 1];
        CloseLine(block, ply - 1, ply - 1, end);
    }
    return value;
}

// The node's best line, behind the move that led to it, becomes the parent's.
inline void BackUpLine(SearchBlock& block, int ply) {
    block.pv[ply - 1] = block.pv[ply];
    block.pv[ply - 1].path[ply - 1] = block.curmv[ply - 1];
}

// Mate or stalemate.
inline Score EndWithoutMoves(SearchBlock& block, int ply, Score value, Score alpha, Score beta) {
    return value >= alpha ? EndLine(block, ply, value, beta) : value;
}

// The fifty-move rule, or the position among the side's earlier ones, leaving out the latest few.
inline bool IsDrawnByHistory(const SearchBlock& block, int ply, Colour side, int skipped) {
    if (block.status[ply].reversible >= FIFTY_MOVES) return true;
    const HashKey* const keys = block.rep_list[side].data();
    const HashKey* const end = keys + std::max(block.rep_index[side] - skipped, 0);
    return std::find(keys, end, block.position.hash_key) != end;
}

// One repetition is a draw to the search: what was best once will be best again. It takes four
// reversible plies to come back to a position.
inline bool IsRepetition(const SearchBlock& block, int ply, Colour side) {
    return block.status[ply].reversible >= 4 && IsDrawnByHistory(block, ply, side, 1);
}

inline bool IsRepetitionBook(const SearchBlock& block, int ply, Colour side) {
    return IsDrawnByHistory(block, ply, side, 0);
}
