#include "driver/tools/bench.h"

#include <gtest/gtest.h>

#include "board/fen.h"
#include "book/open_books.h"
#include "common/clocks.h"
#include "common/game.h"
#include "common/output.h"
#include "support/positions.h"
#include "support/search.h"

// The engine's signature: the nodes of a short benchmark on one thread. Any change to the search or
// the evaluation that is not meant to change them must leave this number as it is; one that changes
// what the engine does changes it, and then the new count goes here.
constexpr NodeCount SHORT_BENCH_NODES = 370'484;

TEST(Benchmark, CountsTheSameNodesOnEveryRun) {
    PrepareSearch(STANDARD_FEN);
    const Book book = book_file = std::make_shared<BookFile>();
    display_options = SHOW_ALWAYS;
    tc_time_remaining = {5, 5};
    pgn_result = "1-0";
    EXPECT_EQ(RunBenchmark(-8), SHORT_BENCH_NODES);
    EXPECT_EQ(RunBenchmark(-8), SHORT_BENCH_NODES);
    EXPECT_EQ(book_file, book);
    EXPECT_EQ(display_options, SHOW_ALWAYS);
    // A new game follows, from the usual array and with full clocks.
    EXPECT_EQ(CurrentFen(), STANDARD_FEN);
    EXPECT_TRUE(initial_position.empty());
    EXPECT_EQ(tc_time_remaining[WHITE], tc_time);
    EXPECT_EQ(pgn_result, "*");
}
