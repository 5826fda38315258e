#include "support/search.h"

#include <gmock/gmock.h>

#include <climits>

#include "board/fen.h"
#include "common/output.h"
#include "search/eval/parameters.h"
#include "search/iterate.h"
#include "search/limits.h"
#include "search/report.h"
#include "support/mates.h"
#include "support/positions.h"

using testing::HasSubstr;

TEST(Search, FindsMatesAtTheirDistance) {
    for (const auto& [fen, moves] : known_mates) {
        PrepareSearch(fen);
        EXPECT_EQ(SearchToDepth(12).value, MATE - 2 * moves) << fen;
    }
}

TEST(Search, HasNoMoveOnlyInMateOrStalemate) {
    PrepareSearch("R5k1/5ppp/8/8/8/8/8/4K3 b");
    EXPECT_THAT(SearchToDepth(3), testing::FieldsAre(MATED_NOW, ""));
    PrepareSearch("7k/5Q2/6K1/8/8/8/8/8 b");
    EXPECT_THAT(SearchToDepth(3), testing::FieldsAre(draw_score_setting, ""));
}

TEST(Search, SavesALostGameByADraw) {
    draw_score_setting = 7;
    PrepareSearch("6k1/6p1/8/7Q/8/1q6/rr6/7K w");  // by perpetual check
    EXPECT_THAT(SearchToDepth(8), testing::FieldsAre(7, "Qe8+"));
    PrepareSearch("6rk/6pp/8/8/8/1q6/7R/K7 w");  // by stalemate
    EXPECT_THAT(SearchToDepth(8), testing::FieldsAre(7, "Rxh7+"));
    PrepareSearch("7k/8/8/8/8/8/q7/4K3 w");  // by the fifty-move rule
    root_block.status[GAME_PLY].reversible = root_block.status[ROOT_PLY].reversible = 99;
    EXPECT_EQ(SearchToDepth(4).value, 7);
}

// Whoever moves loses his pawn, which a search that may pass would not see.
TEST(Search, SeesZugzwangInAPawnEnding) {
    for (const auto fen : {"8/8/8/3Kp3/4Pk2/8/8/8 w", "8/8/8/3Kp3/4Pk2/8/8/8 b"}) {
        PrepareSearch(fen);
        EXPECT_LT(SearchToDepth(14).value, -100) << fen;
    }
}

TEST(Search, AlwaysAnswersWithALegalMove) {
    const std::function<void()> ways_to_stop[] = {
        [] { search_node_limit = 1; },
        [] { search_only_move = Move(E7, E5, PAWN); },
        [] {
            search_time_fixed = 0, tc_time_remaining = {0, 0}, tc_moves_remaining = {0, 0};
        },
        [] {
            last_pv = {{NO_MOVE, Move(E7, E5, PAWN)}, 1, 9, LineEnd::Normal}, search_node_limit = 1;
        },
        [] {
            search_hooks.choose_book_move = [](Colour, RootList) {
                return abort_search = true, false;
            };
        },
    };
    for (const auto& stop : ways_to_stop) {
        PrepareSearch(STANDARD_FEN);
        search_node_limit = 0;
        stop();
        EXPECT_TRUE(MoveNamed(SearchToDepth(5).move));
    }
}

// The reply that a line left over from the last search expects must be one that can be made.
TEST(Search, CutsAStaleLineWhereItStopsFitting) {
    PrepareSearch(STANDARD_FEN);
    last_pv = {{NO_MOVE, Move(D2, D4, PAWN), Move(D7, D5, PAWN), Move(D4, D5, PAWN)}, 3, 9};
    search_node_limit = 1;
    EXPECT_EQ(SearchToDepth(5).move, "d4");
    EXPECT_EQ(root_block.pv[0].pathl, 2);
    search_node_limit = 0;
}

TEST(Search, KeepsToTheOnlyMoveForOneSearch) {
    PrepareSearch("6k1/5ppp/8/8/8/8/8/R3K3 w");
    search_only_move = MoveNamed("Kf2");
    EXPECT_EQ(SearchToDepth(7).move, "Kf2");
    EXPECT_EQ(SearchToDepth(7).move, "Ra8#");
}

// Checks that are extended by two plies drive the tree to its last ply.
TEST(Search, StaysInsideItsArraysAtFullDepth) {
    PrepareSearch("7k/8/q1q1q3/8/8/1Q1Q1Q2/8/6K1 w");
    check_extension = MAX_CHECK_EXTENSION;
    search_node_limit = 300'000;
    EXPECT_TRUE(MoveNamed(SearchToDepth(0).move));
}

TEST(Report, NumbersAndWrapsAVariation) {
    PrepareSearch("r1b1kb1r/pppp1ppp/5q2/4n3/3KP3/2N3PN/PPP4P/R1BQ1B1R b kq");
    move_number = 23;
    display_options = SHOW_VARIATION | SHOW_MOVE_NUMBERS;
    post = true;
    const std::string output = OutputOf([] { SearchToDepth(8); });
    EXPECT_THAT(output, HasSubstr(" -Mat03   23. ... Bc5+ 24. Kxc5 Qb6+ 25. Kd5\n" +
                                  std::string(36, ' ') + "Qd6#\n"));
    EXPECT_THAT(output, HasSubstr("  -32762 "));

    line_length = INT_MIN;
    EXPECT_THAT(OutputOf([] { SearchToDepth(8); }), HasSubstr("23.\n"));
}
