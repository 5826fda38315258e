#include "support/search.h"

#include <gmock/gmock.h>

#include <climits>

#include "board/fen.h"
#include "common/output.h"
#include "common/scoped_value.h"
#include "common/text.h"
#include "search/eval/parameters.h"
#include "search/hash_table.h"
#include "search/iterate.h"
#include "search/limits.h"
#include "search/report.h"
#include "search/root_moves.h"
#include "support/mates.h"
#include "support/positions.h"

using testing::HasSubstr;

TEST(Search, FindsMatesAtTheirDistance) {
    for (const auto& [fen, moves] : known_mates) {
        PrepareSearch(fen);
        EXPECT_EQ(SearchToDepth(12).value, MATE - 2 * moves) << fen;
    }
}

// Such a search ages the hash table as any other does, and ends at once: nothing of the end of a
// search that has searched runs, not even the exit that a "quit" asks for.
TEST(Search, HasNoMoveOnlyInMateOrStalemate) {
    static bool exited = false;
    for (const auto& [fen, value] : {std::pair{"R5k1/5ppp/8/8/8/8/8/4K3 b", MATED_NOW},
                                     {"7k/5Q2/6K1/8/8/8/8/8 b", draw_score_setting}}) {
        PrepareSearch(fen);
        const int age = transposition_age;
        const ScopedValue quitting(exit_after_search, true);
        const ScopedValue hooks(
            search_hooks.exit_program, +[] { exited = true; });
        EXPECT_THAT(SearchToDepth(3), testing::FieldsAre(value, "")) << fen;
        EXPECT_EQ(transposition_age, (age + 1) % HASH_AGES) << fen;
        EXPECT_FALSE(exited) << fen;
    }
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

    // By going back to a position of the game. A detour that has not been played is no help.
    for (const auto& [moves, value] :
         {std::pair{"Kg1 Kg7 Kh1 Kh8", 7}, {"Kg1 Kg7 Kh1 Kg8 Kg1 Kh8 Kh1 Kg7", MatedAt(5)}}) {
        PrepareSearch("7k/8/8/8/8/r7/q7/7K w");
        PlayMoves(moves);
        EXPECT_EQ(SearchToDepth(6).value, value) << moves;
    }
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
    last_pv = {.path = {NO_MOVE, Move(D2, D4, PAWN), Move(D7, D5, PAWN), Move(D4, D5, PAWN)},
               .pathl = 3,
               .pathd = 9,
               .pathh = {}};
    search_node_limit = 1;
    EXPECT_EQ(SearchToDepth(5).move, "d4");
    EXPECT_EQ(root_block.pv[0].pathl, 2);
    search_node_limit = 0;
}

// Nothing of an earlier search but the hash table, which is cleared, may steer the next one.
TEST(Search, GivesTheSameNodeCountOnEveryRun) {
    const auto nodes = [](std::string_view fen, int depth, NodeCount limit) {
        PrepareSearch(fen);
        search_node_limit = limit;
        SearchToDepth(depth);
        return root_block.nodes_searched;
    };
    const std::tuple<std::string_view, int, NodeCount> searches[] = {
        {"r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq", 7, 0},
        {"8/8/8/3Kp3/4Pk2/8/8/8 w", 14, 0},
        {STANDARD_FEN, 30, 20'000},
    };
    std::vector<NodeCount> first;
    for (const auto& [fen, depth, limit] : searches) first.push_back(nodes(fen, depth, limit));
    for (std::size_t i = std::size(searches); i-- > 0;) {
        const auto& [fen, depth, limit] = searches[i];
        EXPECT_EQ(nodes(fen, depth, limit), first[i]) << fen;
    }
}

TEST(Search, KeepsToTheOnlyMoveForOneSearch) {
    PrepareSearch("6k1/5ppp/8/8/8/8/8/R3K3 w");
    search_only_move = MoveNamed("Kf2");
    EXPECT_EQ(SearchToDepth(7).move, "Kf2");
    EXPECT_EQ(SearchToDepth(7).move, "Ra8#");
}

// With one legal move there is nothing to decide, and nothing to report about the search either.
TEST(Search, StopsAnOnlyMoveAtTheFifthIterationWithoutStatistics) {
    PrepareSearch("k7/8/8/8/8/8/1q6/K7 w");
    display_options = SHOW_STATISTICS | SHOW_MORE_STATISTICS;
    const std::string output = OutputOf([] { EXPECT_EQ(SearchToDepth(0).move, "Kxb2"); });
    EXPECT_EQ(iteration_depth, 5);
    EXPECT_EQ(output, "");
}

// Extensions, and reductions below zero, of any size drive the tree to its last ply and make depths
// that no hash entry can hold. What is stored of them counts as deep as an entry can say, and not
// as a tablebase value.
TEST(Search, StaysInsideItsArraysAndEntriesAtAnyDepth) {
    void (*const settings[])() = {
        [] { check_extension = MAX_WEIGHT; },
        [] { null_move_reduction = -MAX_WEIGHT; },
        [] { lmr_reduction = lmr_min_distance = -MAX_WEIGHT; },
    };
    for (const auto set : settings) {
        PrepareSearch("7k/8/q1q1q3/8/8/1Q1Q1Q2/8/6K1 w");
        check_extension = lmr_reduction = lmr_min_distance = 1;
        null_move_reduction = 3;
        set();
        search_node_limit = 300'000;
        EXPECT_TRUE(MoveNamed(SearchToDepth(0).move));
        int deepest = 0;
        for (std::size_t bucket = 0; bucket <= hash_mask; ++bucket) {
            for (const HashEntry& entry : trans_ref[bucket]) {
                deepest = std::max(deepest, entry.Read().data.draft());
            }
        }
        EXPECT_EQ(deepest, DEEPEST_DRAFT);
    }
}

// Checks that each add a ply keep the first iteration going to the last ply, but not beyond the
// time.
TEST(Search, EndsOnTimeWhateverItsParameters) {
    PrepareSearch("7k/8/q1q1q3/8/8/1Q1Q1Q2/8/6K1 w");
    check_extension = 2;
    search_time_fixed = 10;
    EXPECT_TRUE(MoveNamed(SearchToDepth(0).move));
    EXPECT_EQ(iteration_depth, 1);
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

// The longest line that a search can make, which ends in the hash table, in columns of any width.
TEST(Report, WrapsALineOfAnyLengthAtTheFirstBlankPastTheWidth) {
    PrepareSearch(STANDARD_FEN);
    const std::array<Move, 4> shuffle = {Move(G1, F3, KNIGHT), Move(G8, F6, KNIGHT),
                                         Move(F3, G1, KNIGHT), Move(F6, G8, KNIGHT)};
    PrincipalVariation line{
        .path = {}, .pathl = LAST_PLY - 1, .pathd = 0, .pathh = LineEnd::HashHit};
    for (int ply = ROOT_PLY; ply <= line.pathl; ++ply) line.path[ply] = shuffle[(ply - 1) % 4];
    // The table goes on from the end of the line, but not beyond the last ply.
    PlayMoves("Nf3 Nf6 Ng1");
    StoreHashEntry(TableKey(root_block, BLACK), 2, 1, EXACT, 0, MoveNamed("e5"));
    PlayMoves("e5");
    StoreHashEntry(TableKey(root_block, WHITE), 2, 1, EXACT, 0, MoveNamed("d4"));
    SetUpPosition(STANDARD_FEN);
    root_wtm = WHITE;

    display_options = SHOW_VARIATION;
    post = false;
    for (const int length : {80, 47, 1'000'000}) {
        line_length = length;
        PrincipalVariation printed = line;
        const std::string output = OutputOf([&] {
            PrintPrincipalVariation(root_block, KIBITZ_ITERATION, 0, printed, Noise::Ignore);
        });
        EXPECT_EQ(printed.pathl, LAST_PLY);
        EXPECT_TRUE(kibitz_text.ends_with(" Ng1 e5 <HT>")) << kibitz_text;

        const std::size_t width = std::max(length - 46, 1);
        std::vector<std::string> pieces = TokenizeLine(output, "\n");
        pieces.front().erase(0, pieces.front().find("Nf3"));
        for (std::size_t i = 1; i < pieces.size(); ++i) {
            EXPECT_EQ(pieces[i].find_first_not_of(' '), 36u) << pieces[i];
            pieces[i].erase(0, 36);
        }
        std::string joined;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const std::string& piece = pieces[i];
            if (i + 1 < pieces.size()) {
                EXPECT_GE(piece.size(), width) << piece;
                EXPECT_EQ(piece.find(' ', width), piece.npos) << piece;
            }
            joined += (i ? " " : "") + piece;
        }
        EXPECT_EQ(joined, kibitz_text.substr(1)) << length;
        EXPECT_EQ(pieces.size() == 1, length == 1'000'000);
    }
}
