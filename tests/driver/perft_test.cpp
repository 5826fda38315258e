/*
 * Counts the leaves of the legal move tree to a fixed depth and compares them with the known
 * totals, which a single missing or extra move would upset.
 */
#include "driver/tools/perft.h"

#include <gtest/gtest.h>

#include "board/fen.h"
#include "support/positions.h"

TEST(Perft, GivesThePublishedCounts) {
    // The last position has 218 legal moves, the most known for any reachable position, and so
    // tries the room for a move list.
    const std::tuple<std::string_view, int, NodeCount> cases[] = {
        {STANDARD_FEN, 5, 4'865'609},
        {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -", 4, 4'085'603},
        {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -", 6, 11'030'083},
        {"r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq -", 4, 422'333},
        {"rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ -", 4, 2'103'487},
        {"r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - -", 4, 3'894'594},
        {"R6R/3Q4/1Q4Q1/4Q3/2Q4Q/Q4Q2/pp1Q4/kBNN1KB1 w - -", 1, 218},
    };
    for (const auto& [fen, depth, leaves] : cases) {
        SetUpPosition(fen);
        EXPECT_EQ(Perft(root_block, depth, wtm), leaves) << fen;
    }
}
