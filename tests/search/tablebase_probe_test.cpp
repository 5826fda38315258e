#include "search/tablebase_probe.h"

#include <gtest/gtest.h>

#include "common/game.h"
#include "common/scoped_value.h"
#include "search/eval/evaluate.h"
#include "search/iterate.h"
#include "search/limits.h"
#include "search/root_moves.h"
#include "support/search.h"
#include "support/tablebase_solver.h"
#include "tablebase/cache.h"
#include "tablebase/tablebase.h"

using namespace endings;

namespace {

class TablebaseProbe : public testing::Test {
protected:
    ~TablebaseProbe() override { TbInit(directory.Path("none")); }

    void Start(std::initializer_list<std::string_view> names) {
        WriteTables(directory, names, Packing::Plain);
        ASSERT_GT(TbInit(directory.path()), 0);
        ASSERT_TRUE(TbSetCache(1 << 20));
        draw_score = {-3, 3};
    }

    const ScratchDirectory directory;
};

// The solver's plies to mate as a score for the side to move, with mates counted from the root.
Score ExpectedScore(const Ending& ending) {
    const auto plies = PliesToMate(ending);
    if (!plies) return draw_score[ending.to_move == 0 ? WHITE : BLACK];
    return *plies % 2 ? MATE - *plies - 1 : -MATE + *plies;
}

std::optional<Score> ProbeGamePosition() {
    return ProbeTablebase(root_block, GAME_PLY, wtm);
}

}  // namespace

// Either colour as the table's first side, en passant captures among them.
TEST_F(TablebaseProbe, ScoresAreTheSolversDistances) {
    Start({"krk", "kpk", "kqk"});
    std::mt19937 random(7);
    for (const char* name : {"krk", "kpk"}) {
        for (int round = 0; round < 400; ++round) {
            Ending ending = RandomPosition(TableNamed(name), round % 2, random);
            if (round % 4 >= 2) ending = ColoursReversed(ending);
            PrepareSearch(Fen(ending));
            ASSERT_EQ(ProbeGamePosition(), ExpectedScore(ending)) << Fen(ending);
        }
    }
}

// Black's pawn has just come to d5. From e5 White's can take it, from b5 it cannot.
TEST_F(TablebaseProbe, AnEnPassantSquareCountsOnlyWhereAPawnCanTake) {
    Start({"kpk", "kqk", "krk", "kbk", "knk", "kpkp"});
    for (const auto& [fen, men] : {std::pair{"8/8/8/3pP3/8/8/k7/7K w - d6", "Kh1 Pe5 ka2 pd5 *d6"},
                                   {"8/8/8/1P1p4/8/8/k7/7K w - -", "Kh1 Pb5 ka2 pd5"}}) {
        PrepareSearch(fen);
        root_block.status[GAME_PLY].enpassant = D6;
        EXPECT_EQ(ProbeGamePosition(), ExpectedScore(Parse(men, 0))) << fen;
    }
}

TEST_F(TablebaseProbe, PositionsThatNoTableCanHoldAreNotLookedUp) {
    Start({"krk", "kqk"});
    for (const char* fen :
         {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", "8/8/8/8/8/8/QQQQ4/k1K5 b - -",
          "8/8/8/8/8/8/PPPP4/k1K5 b - -", "8/8/8/8/8/8/QQ6/k1K5 b - -"}) {
        PrepareSearch(fen);
        EXPECT_EQ(ProbeGamePosition(), std::nullopt) << fen;
    }
    // No table is found without a cache.
    PrepareSearch("8/8/8/8/8/8/1R6/k1K5 b - -");
    EXPECT_TRUE(ProbeGamePosition().has_value());
    TbSetCache(0);
    EXPECT_EQ(ProbeGamePosition(), std::nullopt);
}

// The side with the bishop cannot win, so it plays on as if there were no tables: also when the
// caller has listed the root moves, as the book does for the moves it has no line for.
TEST_F(TablebaseProbe, ADrawnRootIsPlayedOnForASwindleWhoeverListsItsMoves) {
    Start({"kbk"});
    const ScopedValue tables(egtb_max_pieces, 3);
    for (const RootList list : {RootList::Build, RootList::Ready}) {
        PrepareSearch("8/8/4k3/8/8/8/8/B3K3 w");
        search_depth_limit = 3;
        if (list == RootList::Ready) BuildRootMoves(WHITE);
        IterativeDeepening(WHITE, TimeType::Move, list);
        EXPECT_EQ(egtb_probe_pieces, 0) << (list == RootList::Ready ? "ready" : "built");
    }
}

// Once the tables hold the root, a few iterations have ordered its moves, whether or not a rook may
// still castle: the right makes the root no other ending.
TEST_F(TablebaseProbe, TheSearchStopsAfterTheFourthIterationAtARootThatTheTablesHold) {
    Start({"krk"});
    const ScopedValue tables(egtb_max_pieces, 3);
    for (const char* fen : {"4k3/8/8/8/8/8/8/R3K3 w - -", "4k3/8/8/8/8/8/8/R3K3 w Q -"}) {
        PrepareSearch(fen);
        search_depth_limit = 12;
        IterativeDeepening(WHITE);
        EXPECT_EQ(iteration_depth, 4) << fen;
    }
}
