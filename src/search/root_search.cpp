#include "search/root_search.h"

#include "common/game.h"
#include "search/line.h"
#include "search/report.h"
#include "search/search_move.h"
#include "search/smp/split.h"
#include "search/time.h"

namespace {

// With one legal move there is nothing to decide; a few iterations find a reply to ponder on.
bool OnlyMoveIsSearchedEnough() {
    return root_moves.size() == 1 && iteration_depth > 4 && !booking && !annotate_mode &&
           !pondering;
}

// Then the window is widened at once: the other moves would only fail low as well.
bool FirstMoveFailedLow() {
    const RootMove& first = root_moves.front();
    return first.searched && SearchedRootMoves() == 1 && root_value == root_alpha &&
           first.fail_highs == 0;
}

auto FirstUnsearchedMove() {
    return std::ranges::find(root_moves, false, &RootMove::searched);
}

// Threads share the root only for moves that are expected to fail low. While the score is falling,
// a better move is wanted soon, and all of them work on one candidate.
bool RootSplitAllowed() {
    constexpr Score WORRYING_DROP = 33;
    const auto next = FirstUnsearchedMove();
    if (next == root_moves.end() || next->no_split) return false;
    return root_value >= last_root_value - WORRYING_DROP ||
           next - root_moves.begin() > std::ssize(root_moves) / 3;
}

// The caller holds `root_lock`.
void RootBestUpdate(SearchBlock& block, Move move, Score value) {
    pv_change_depth = iteration_depth;
    iteration_end_time = ReadClockCentis();
    if (move != root_moves.front().move) easy_move = false;
    MoveToFront(move);

    PrincipalVariation& line = block.pv[ROOT_PLY];
    if (value < root_beta) {
        PrintPrincipalVariation(block, KIBITZ_RESEARCH, value, line);
    } else if (line.path[ROOT_PLY] != move) {
        line.path[ROOT_PLY] = move;
        CloseLine(block, ROOT_PLY, ROOT_PLY, LineEnd::Normal);
    }
    root_block.pv[0] = line;
    root_value = value;
}

}  // namespace

PickedMove SelectNextRootMove(SearchBlock& block) {
    const SpinGuard guard(root_lock);
    if (SearchTimeCheck(CheckPoint::BetweenRootMoves)) time_abort = true;
    if (time_abort) return {};
    // Not a stop by the clock: a search that had nothing to decide has nothing to report.
    if (OnlyMoveIsSearchedEnough()) {
        abort_search = true;
        return {};
    }
    if (FirstMoveFailedLow()) return {};

    for (RootMove& root : root_moves) {
        if (std::exchange(root.searched, true)) continue;
        if (search_only_move && root.move != search_only_move) continue;
        PrintProgressLine(block, root);
        return {root.move, root.late ? REMAINING_MOVES : HASH_MOVE};
    }
    return {};
}

// Nothing if the search was stopped.
std::optional<Score> SearchRootMove(SearchBlock& block, const Node& node, PickedMove picked) {
    const NodeCount nodes_with_the_move = block.nodes_searched + 1;
    const auto value = root_wtm == WHITE ? SearchMove<WHITE>(block, node, picked)
                                         : SearchMove<BLACK>(block, node, picked);
    const SpinGuard guard(root_lock);
    RootMove& root = RootMoveFor(picked.move);
    if (Stopped(block)) {
        root.searched = false;  // the next window takes it up again
        return std::nullopt;
    }
    root.nodes = block.nodes_searched - nodes_with_the_move;
    if (value > root_value) RootBestUpdate(block, picked.move, *value);
    return value;
}

Score RootSearch(Colour side) {
    SearchBlock& block = root_block;
    block.in_check[ROOT_PLY] = InCheck(block.position, side);
    // The move that is searched first is the likeliest best one, and is never reduced.
    if (const auto first = FirstUnsearchedMove(); first != root_moves.end()) first->late = false;

    Node node{ROOT_PLY, iteration_depth, root_alpha, root_beta, 0};
    while (const PickedMove picked = SelectNextRootMove(block)) {
        if (!SearchRootMove(block, node, picked)) return root_value;
        if (root_value >= node.beta) {
            RememberKiller(block, ROOT_PLY, picked.move);
            return root_value;
        }
        node.alpha = root_value;
        ++node.searched;
        if (smp_split_at_root && HelperIsIdle() && RootSplitAllowed() &&
            SplitSearch(block, node, side))
            break;
    }
    if (!Stopped(block) && !time_abort)
        RememberKiller(block, ROOT_PLY, root_block.pv[0].path[ROOT_PLY]);
    return root_value;
}
