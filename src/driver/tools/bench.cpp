/*
 * Searches a fixed set of positions, each to its own depth, and adds up nodes and time. The
 * searches work on the shared root_block, so a game in progress is lost, and RunBenchmark ends by
 * starting a new one.
 */
#include "driver/tools/bench.h"

#include <cmath>

#include "board/fen.h"
#include "board/setup.h"
#include "book/open_books.h"
#include "common/game.h"
#include "common/output.h"
#include "common/scoped_value.h"
#include "driver/new_game.h"
#include "search/hash_table.h"
#include "search/iterate.h"
#include "search/limits.h"

namespace {

struct BenchPosition {
    std::string_view fen;
    int depth;
};

constexpr BenchPosition bench_positions[] = {
    {"3r1k2/4npp1/1ppr3p/p6P/P2PPPP1/1NR5/5K2/2R5 w", 15},
    {"rnbqkb1r/p3pppp/1p6/2ppP3/3N4/2P5/PPP1QPPP/R1B1KB1R w KQkq", 15},
    {"4b3/p3kp2/6p1/3pP2p/2pP1P2/4K1P1/P3N2P/8 w", 18},
    {"r3r1k1/ppqb1ppp/8/4p1NQ/8/2P5/PP3PPP/R3R1K1 b", 15},
    {"2r2rk1/1bqnbpp1/1p1ppn1p/pP6/N1P1P3/P2B1N1P/1B2QPP1/R2R2K1 b", 16},
    {"r1bqk2r/pp2bppp/2p5/3pP3/P2Q1P2/2N1B3/1PP3PP/R4RK1 b kq", 15},
};

// In centiseconds, so 15 minutes for each position: the depth is meant to end a search, not the
// clock.
constexpr Centiseconds AMPLE_TIME = 90'000;

NodeCount SearchBenchPositions(int depth_shift) {
    const ScopedValue quiet(display_options, SHOW_TIME);
    const ScopedValue unhurried(search_time_fixed, AMPLE_TIME);
    const ScopedValue no_book(book_file, nullptr);
    const ScopedValue no_selection_book(book_select_file, nullptr);

    NodeCount nodes = 0;
    Centiseconds time = 0;
    for (const auto& [fen, depth] : bench_positions) {
        Print(".");
        LoadFen(root_block, fen);
        // Entries left by one position could change the node count of the next, and the total
        // would then depend on what ran before.
        ClearHashTables();
        last_pv = {};
        // A shift of -2 searches the positions of depth 15 to 13 and the one of depth 18 to 16.
        const ScopedValue deep(search_depth_limit, depth + depth_shift);
        const ScopedValue busy(thinking, true);
        IterativeDeepening(wtm);
        nodes += root_block.nodes_searched;
        time += search_end_time - search_begin_time;
    }
    const double seconds = static_cast<double>(time) / 100;
    Print("\n");
    // The floor of 0.01 avoids a division by zero when the clock has not advanced: 50,000 nodes in
    // 0 seconds are reported as 5,000,000 per second, while the elapsed time still reads 0.00.
    PrintMasked(SHOW_ALWAYS,
                "Total nodes: %u\nRaw nodes per second: %d\nTotal elapsed time: %.2f\n", nodes,
                std::llround(static_cast<double>(nodes) / std::max(seconds, 0.01)), seconds);
    return nodes;
}

}  // namespace

NodeCount RunBenchmark(int depth_shift) {
    PrintMasked(SHOW_ALWAYS, "Running benchmark%s. . .\n",
                depth_shift ? Format(" %d", depth_shift) : "");
    const NodeCount nodes = SearchBenchPositions(depth_shift);
    test_exit_count = DEFAULT_TEST_EXIT_COUNT;
    // The searches left the board at the last position and the clocks as they were.
    StartNewGame();
    return nodes;
}
