// The static evaluation: what a position is worth without a look at any move.
#pragma once

#include "common/search_block.h"

// What a draw is worth to each side in the current search.
inline ByColour<Score> draw_score = {0, 0};

// Must run before the first evaluation. The pawn hash table is allocated apart.
void InitEvaluation();

// Brings all that is derived from the parameters up to date after any of them has changed: the
// king safety table, the knights', bishops' and rooks' mobility tables, the pawn hash table (its
// entries hold pawn terms) and the root block's balance of material (from the piece values). The
// other blocks copy theirs from the blocks that they help. No other thread may be evaluating.
void ParametersChanged();

// From the view of the side to move, and never a mate score. A score that is far outside the window
// is only an estimate. Besides the status of its own ply, it reads that of the root ply.
Score EvaluatePosition(SearchBlock& block, int ply, Colour side, Score alpha, Score beta);

// The side to move only decides a few signs, so one body in the instruction cache serves both.
template <Colour Us>
Score EvaluatePosition(SearchBlock& block, int ply, Score alpha, Score beta) {
    return EvaluatePosition(block, ply, Us, alpha, beta);
}
