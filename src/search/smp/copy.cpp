/*
 * Searches one split node with several threads, each working on its own block. A copy takes over
 * the parent's position and the state of the split ply, then draws moves from a source that all
 * copies share under a lock. When its loop ends, its counts and perhaps its score are folded back
 * into the parent.
 */
#include "search/smp/copy.h"

#include "search/root_search.h"
#include "search/search_move.h"

namespace {

// Each thread fills its own copy, so that all do it at once and the data lands in the right cache.
void CopyNode(SearchBlock& copy, SearchBlock& parent, int ply) {
    copy.position = parent.position;
    // Starts from zero, since the merge adds these counts to the parent's own.
    copy.statistics = {};
    copy.pawn_score = parent.pawn_score;
    copy.rep_index = parent.rep_index;
    for (const Colour side : COLOURS) {
        std::copy_n(parent.rep_list[side].begin(), parent.rep_index[side],
                    copy.rep_list[side].begin());
    }
    copy.status[ROOT_PLY] =
        parent.status[ROOT_PLY];  // the evaluation compares castling rights with it
    copy.status[ply] = parent.status[ply];
    copy.in_check[ply] = parent.in_check[ply];
    copy.last[ply] = copy.move_list.data();
    copy.pv[ply].path[ply] = NO_MOVE;

    // Of all that is copied here, only the killers are rewritten by a sibling's merge, which may
    // run at the same time.
    const SpinGuard guard(parent.split.lock);
    copy.killers = parent.killers;
}

template <Colour Us>
PickedMove TakeMove(SearchBlock& copy, int ply) {
    if (ply == ROOT_PLY) return SelectNextRootMove(copy);
    SearchBlock& parent = *copy.split.parent;
    const SpinGuard guard(parent.split.lock);
    return PickMove<Us>(parent, ply);
}

template <Colour Us>
Score SearchSharedMoves(SearchBlock& copy, Node node) {
    while (node.alpha < node.beta && !Stopped(copy)) {
        const PickedMove picked = TakeMove<Us>(copy, node.ply);
        if (!picked) break;
        const auto value = node.ply == ROOT_PLY ? SearchRootMove(copy, node, picked)
                                                : SearchMove<Us>(copy, node, picked);
        // An empty result, from an illegal or pruned move, compares below any score and so leaves
        // alpha alone.
        if (value > node.alpha && !Stopped(copy)) node.alpha = *value;
    }
    return node.alpha;
}

void Add(SearchStatistics& sum, const SearchStatistics& part) {
    sum.fail_highs += part.fail_highs;
    sum.fail_high_first += part.fail_high_first;
    sum.evaluations += part.evaluations;
    sum.egtb_probes += part.egtb_probes;
    sum.egtb_hits += part.egtb_hits;
    sum.extensions_done += part.extensions_done;
    sum.qchecks_done += part.qchecks_done;
    sum.reductions_done += part.reductions_done;
    sum.moves_pruned += part.moves_pruned;
}

}  // namespace

Score SearchSplitPoint(SearchBlock& copy) {
    SearchBlock& parent = *copy.split.parent;
    const Node node = parent.split.node;
    CopyNode(copy, parent, node.ply);
    return parent.split.side == WHITE ? SearchSharedMoves<WHITE>(copy, node)
                                      : SearchSharedMoves<BLACK>(copy, node);
}

// Work is counted even for a stopped copy, but its score is dropped. The best value starts at the
// node's alpha: with alpha 20, results of 35 and then 30 leave 35 and the first copy's line.
void MergeHelperResult(SearchBlock& parent, const SearchBlock& copy, Score value) {
    parent.set_nodes(parent.nodes_searched + copy.nodes_searched);
    Add(parent.statistics, copy.statistics);
    if (copy.split.stop || value <= parent.split.best_value) return;

    const int ply = parent.split.node.ply;
    const SpinGuard guard(parent.split.lock);
    parent.split.best_value = value;
    parent.split.cutmove = copy.curmv[ply];
    parent.pv[ply] = copy.pv[ply];
    parent.killers = copy.killers;
}
