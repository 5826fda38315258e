// The one rule by which a move is extended, reduced, pruned and searched, whether at the root,
// inside the tree or at a split point.
#pragma once

#include <optional>

#include "search/alpha_beta.h"
#include "search/eval/parameters.h"
#include "search/hash_table.h"
#include "search/limits.h"
#include "search/picker.h"

namespace move_rule {

// The push of a passed pawn is too dangerous to be taken lightly.
template <Colour Us>
bool IsReducible(const Position& position, const Node& node, Move move) {
    const bool passer_push = move.piece() == PAWN &&
                             !(passed_pawn_mask[Us][move.to()] & position.men(Opponent(Us), PAWN));
    return node.depth - lmr_reduction - 1 >= lmr_min_distance && !passer_push;
}

// So far behind, and so near the horizon, that a quiet move will not catch up.
template <Colour Us>
bool IsFutile(const Position& position, const Node& node) {
    if (node.depth >= prune_depth || node.searched == 0 || node.ply == ROOT_PLY) return false;
    return position.material_for(Us) + prune_margin[node.depth] <= node.alpha;
}

// The first move is expected to be best and gets the whole window. Of the others it is only asked
// whether they are better; a yes is confirmed at the full depth, and then measured. A reduced move
// that looks better is first searched again at the depth it would have had unreduced, whatever the
// reduction was.
template <Colour Us>
[[gnu::always_inline]] inline Score SearchMadeMove(SearchBlock& block, const Node& node,
                                                   int extension, bool reduced) {
    const auto search = [&](Score beta, int depth) {
        return SearchReply<Us>(block, node.alpha, beta, depth, node.ply);
    };
    const Score first_beta = node.searched == 0 ? node.beta : node.alpha + 1;

    Score value = search(first_beta, node.depth - 1 + extension);
    if (value > node.alpha && reduced && !Stopped(block))
        value = search(first_beta, node.depth - 1);
    if (value >= first_beta && value < node.beta && !Stopped(block))
        value = search(node.beta, node.depth - 1 + std::max(extension, 0));
    return value;
}

// NO_SCORE if the move is pruned.
template <Colour Us>
[[gnu::always_inline]] inline Score SearchLegalMove(SearchBlock& block, const Node& node,
                                                    PickedMove picked) {
    const bool gives_check = GivesCheck<Us>(block.position);
    block.in_check[node.ply + 1] = gives_check;
    int extension = 0;
    bool reduced = false;
    if (gives_check) {
        ++block.statistics.extensions_done;
        extension = check_extension;
    } else if (picked.phase == REMAINING_MOVES && picked.move.is_quiet() &&
               !block.in_check[node.ply]) {
        if (IsReducible<Us>(block.position, node, picked.move)) {
            ++block.statistics.reductions_done;
            extension = -lmr_reduction;
            reduced = true;
        }
        if (IsFutile<Us>(block.position, node)) {
            ++block.statistics.moves_pruned;
            return NO_SCORE;
        }
    }
    return SearchMadeMove<Us>(block, node, extension, reduced);
}

}  // namespace move_rule

// Makes the move, searches it and takes it back. NO_SCORE if it is illegal or pruned.
template <Colour Us>
[[gnu::always_inline]] inline Score SearchMoveValue(SearchBlock& block, const Node& node,
                                                    PickedMove picked) {
    block.curmv[node.ply] = picked.move;
    MakeMove<Us>(block, node.ply, picked.move);
    PrefetchHashEntry(TableKey(block, Opponent(Us)));
    block.count_node();
    const Score value = KingLeftInCheck<Us>(block.position, picked.move, block.in_check[node.ply])
                            ? NO_SCORE
                            : move_rule::SearchLegalMove<Us>(block, node, picked);
    UnmakeMove<Us>(block, node.ply, picked.move);
    return value;
}

// The same, with nothing for a move that is illegal or pruned.
template <Colour Us>
std::optional<Score> SearchMove(SearchBlock& block, const Node& node, PickedMove picked) {
    const Score value = SearchMoveValue<Us>(block, node, picked);
    if (value == NO_SCORE) return std::nullopt;
    return value;
}
