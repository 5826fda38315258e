#include "search/poll.h"

#include "common/game.h"
#include "search/hooks.h"
#include "search/limits.h"
#include "search/root_moves.h"
#include "search/smp/threads.h"
#include "search/time.h"

namespace {

constexpr int HELPER_NODES_BETWEEN_CHECKS = 2000;

// Of the main thread alone.
int nodes_between_checks = 1;

NodeCount NodesOfAllThreadsBetweenChecks() {
    if (search_node_limit > 0) return search_node_limit - root_block.nodes_searched;
    if (analyze_mode) return std::min<NodeCount>(nodes_per_second, 100'000);

    const NodeCount one_second = std::max<NodeCount>(nodes_per_second, 50'000);
    if (search_time_limit > 300) return one_second;
    if (search_time_limit > 100) return one_second / 10;
    if (search_time_limit > 50) return one_second / 20;
    // A target of a few centiseconds, on a clock that has little else, is met to the millisecond,
    // and a move that comes while the engine ponders is seen as soon.
    return search_time_limit >= 10 ? one_second / 100 : one_second / 1000;
}

bool TimeIsUp() {
    const SpinGuard guard(root_lock);
    return SearchTimeCheck(CheckPoint::InsideTree);
}

}  // namespace

void ScheduleTimeChecks() {
    // Before the search has a node to go by, the spacing of the last one is the best guess.
    if (root_block.nodes_searched > 0 || search_node_limit > 0) {
        const NodeCount share = NodesOfAllThreadsBetweenChecks() / SearchThreads();
        nodes_between_checks = static_cast<int>(std::clamp<NodeCount>(share, 1, 3'000'000));
    }
    root_block.node_countdown = std::min(root_block.node_countdown, nodes_between_checks);
}

void Poll(SearchBlock& block, int ply) {
    if (block.thread_id == MAIN_THREAD) {
        block.node_countdown = nodes_between_checks;
        WatchClockAndInput(ply);
    } else {
        block.node_countdown = HELPER_NODES_BETWEEN_CHECKS;
        ObeyPause(block.thread_id);
    }
}

void WatchClockAndInput(int ply) {
    // The lines behind the one that stopped the search are not meant for it.
    if (abort_search) return;
    if (TimeIsUp()) {
        time_abort = true;
        abort_search = true;
    } else if (search_hooks.input_pending && search_hooks.input_pending()) {
        const HelperPause pause;
        search_hooks.handle_input(ply);
    }
}
