// The search of a node inside the tree.
#pragma once

#include "common/search_block.h"
#include "search/quiesce.h"

enum class NullMove { Allowed, Forbidden };

// What a search routine gives when it has no value, below any score. An optional would pass through
// memory on its way back.
constexpr Score NO_SCORE = -INFINITE_SCORE - 1;

// The value for the side to move, or a bound if that lies outside the window. The caller has set
// the ply's `in_check`, and must ask Stopped before it believes the result.
template <Colour Us>
Score AlphaBetaSearch(SearchBlock& block, Score alpha, Score beta, int depth, int ply,
                      NullMove null_move);

// What the position after a move of ours at this ply is worth to us.
template <Colour Us>
Score SearchReply(SearchBlock& block, Score alpha, Score beta, int depth, int ply,
                  NullMove null_move = NullMove::Allowed) {
    constexpr Colour Them = Opponent(Us);
    return depth > 0 ? -AlphaBetaSearch<Them>(block, -beta, -alpha, depth, ply + 1, null_move)
                     : -QuiesceWithChecks<Them>(block, -beta, -alpha, ply + 1);
}
