#include <gmock/gmock.h>

#include <climits>

#include "board/fen.h"
#include "board/legality.h"
#include "board/make_move.h"
#include "common/clocks.h"
#include "common/game.h"
#include "common/scoped_value.h"
#include "search/hooks.h"
#include "search/iterate.h"
#include "search/limits.h"
#include "search/picker.h"
#include "search/report.h"
#include "search/root_moves.h"
#include "search/smp/numa.h"
#include "search/smp/split.h"
#include "search/time.h"
#include "support/mates.h"
#include "support/pattern.h"
#include "support/positions.h"
#include "support/search.h"

using testing::Contains;
using testing::ElementsAreArray;
using testing::HasSubstr;

namespace {

constexpr std::string_view MIDDLE_GAME =
    "r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP3PPP/R2QKB1R w KQ -";

struct Parallel : testing::Test {
    void SetUp() override {
        smp_min_split_nodes = 10;
        PrepareSearch(MIDDLE_GAME);
    }
    void TearDown() override {
        search_hooks = {};
        UseThreads(0);
        smp_max_thread_group = 4;
        smp_split_at_root = true;
        smp_nice = true;
        ponder = true;
    }

    static void UseThreads(int count) {
        smp_max_threads = count;
        EndHelperThreads(count);
    }

    // Starts the helpers and waits until every one of them is waiting for work.
    static void StartIdleHelpers(int count) {
        UseThreads(count);
        StartHelperThreads();
        SpinUntil([count] { return smp_idle_threads == count - 1; });
    }
};

// The threads that are given copies of a node by its owner.
std::vector<int> CopyHolders(int ply, int owner) {
    const Colour side = wtm;
    SearchBlock& block = root_block;
    block.last[ROOT_PLY] = block.move_list.data();
    Node node{ply, 2, -INFINITE_SCORE, INFINITE_SCORE, 1};
    if (ply == ROOT_PLY) {
        root_wtm = side;
        BuildRootMoves(side);
        root_moves.front().searched = true;
        iteration_depth = 2;
        root_alpha = root_value = -INFINITE_SCORE;
        root_beta = INFINITE_SCORE;
    } else {
        const Move move = LegalMoves(block, GAME_PLY, side).front();
        MakeMove(block, ROOT_PLY, move, side);
        block.curmv[ROOT_PLY] = move;
        block.in_check[ply] = InCheck(block.position, Opponent(side));
        block.hash_move[ply] = NO_MOVE;
        StartPicking(block, ply);
    }
    for (int id = 0; id < SearchThreads(); ++id) thread[id].blocks[0].split.parent = nullptr;

    const ScopedValue as_owner(block.thread_id, owner);
    const bool split = SplitSearch(block, node, ply == ROOT_PLY ? side : Opponent(side));
    if (ply != ROOT_PLY) UnmakeMove(block, ROOT_PLY, block.curmv[ROOT_PLY], side);

    std::vector<int> holders;
    for (int id = 0; split && id < SearchThreads(); ++id) {
        if (thread[id].blocks[0].split.parent == &block) holders.push_back(id);
    }
    return holders;
}

}  // namespace

// The owner's copy counts as one of the group's. A thread numbered after all the idle ones stands
// for an owner that the turn does not reach: it gets no copy, and waits until the node is done.
TEST_F(Parallel, CopiesGoToTheIdleThreadsOfLowestNumber) {
    smp_min_split_nodes = LLONG_MAX;  // the copies are not split again
    const struct {
        int threads, group, ply, owner;
        std::vector<int> holders;
    } cases[] = {
        {9, 4, 2, 0, {0, 1, 2, 3}},
        {9, 2, 2, 0, {0, 1}},
        {9, 4, 1, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {9, 4, 2, 9, {1, 2, 3, 4}},
        {3, 4, 2, 0, {0, 1, 2}},
        {9, 1, 2, 0, {}},
    };
    for (const auto& [threads, group, ply, owner, holders] : cases) {
        StartIdleHelpers(threads);
        smp_max_thread_group = group;
        EXPECT_THAT(CopyHolders(ply, owner), ElementsAreArray(holders))
            << threads << " threads, group " << group << ", ply " << ply << ", owner " << owner;
        EXPECT_EQ(smp_idle_threads, threads - 1);
    }
}

TEST_F(Parallel, FindsTheMatesOfOneThread) {
    std::vector<Score> alone;
    for (const auto& mate : known_mates) {
        PrepareSearch(mate.fen);
        alone.push_back(SearchToDepth(12).value);
        EXPECT_EQ(alone.back(), MATE - 2 * mate.moves) << mate.fen;
    }
    for (const int threads : {2, 3, 8, 64}) {
        UseThreads(threads);
        smp_min_split_nodes = threads;
        for (std::size_t i = 0; i < std::size(known_mates); ++i) {
            PrepareSearch(known_mates[i].fen);
            EXPECT_EQ(SearchToDepth(12).value, alone[i])
                << threads << " threads, " << known_mates[i].fen;
        }
    }
}

TEST_F(Parallel, SharesTheWorkAndLeavesThePositionAsItWas) {
    UseThreads(4);
    PrepareSearch(STANDARD_FEN);
    NodeCount splits = 0;
    for (int ply = 0; ply < 20 || splits == 0; ++ply) {
        const Position before = root_block.position;
        smp_split_at_root = ply % 2 == 0;
        smp_max_thread_group = 1 + ply % 4;
        const std::string move = SearchToDepth(6).move;
        ASSERT_TRUE(root_block.position == before);
        EXPECT_EQ(TotalNodes(), root_block.nodes_searched);  // every block was given back
        splits += split_statistics.smp_splits;
        PlayMoves(move);
    }
}

// Every setting that the threads live by changes from one search to the next, and so does the
// number of threads, whether the helpers of the last search are still there or not.
TEST_F(Parallel, ThousandsOfShortSearchesEndWithALegalMove) {
    int searches = 0;
    ForEachRandomPosition(15, [&] {
        ++searches;
        const int threads = 2 + searches * 37 % 63;
        smp_max_threads = threads;
        if (searches % 8 == 0) EndHelperThreads(threads);
        smp_nice = searches % 4 == 0;
        ponder = searches % 3 == 0;
        smp_min_split_nodes = searches % 7 * 10;
        smp_max_thread_group = 2 + searches % 4;
        smp_split_at_root = searches % 2 == 0;
        const std::vector<Move> moves = LegalMoves(root_block, GAME_PLY, wtm);

        search_depth_limit = 2 + searches % 4;
        IterativeDeepening(wtm);
        const PrincipalVariation& line = root_block.pv[0];
        if (moves.empty()) {
            EXPECT_EQ(line.pathl, 0);
        } else {
            ASSERT_GE(line.pathl, ROOT_PLY) << threads << " threads";
            EXPECT_THAT(moves, Contains(line.path[ROOT_PLY])) << threads << " threads";
        }
    });
    EXPECT_GT(searches, 2000);
}

// The move after a search without pondering does not wait for the helpers that were started for
// it and have not begun: they are let go, and leave as soon as they run, counted nowhere.
TEST_F(Parallel, HelpersEndedBeforeTheyBeginAreLetGo) {
    for (int round = 0; round < 100; ++round) {
        smp_max_threads = 4;
        StartHelperThreads();
        EndHelperThreads(1, false);
        EXPECT_EQ(SearchThreads(), 1);
    }
    StartIdleHelpers(4);
    EndHelperThreads();
    EXPECT_EQ(smp_idle_threads, 0);
    for (int id = 1; id < 4; ++id) EXPECT_FALSE(thread[id].joinable) << id;
}

// With nothing on the clock but the reserve for the pipes and the GUI, the helpers would take
// longer to join in and to stop than the move may: the main thread searches alone.
TEST_F(Parallel, AClockThatIsAllReserveIsSearchedAlone) {
    StartIdleHelpers(4);
    smp_min_split_nodes = 0;
    search_time_fixed = 0;
    tc_sudden_death = TimeControl::SuddenDeath;
    tc_increment = 0;
    move_number = 41;
    tc_time_remaining = {40, 40};
    EXPECT_THAT(LegalMoves(root_block, GAME_PLY, wtm), Contains(MoveNamed(SearchToDepth(5).move)));
    EXPECT_EQ(split_statistics.smp_splits, 0);
    tc_time_remaining = {100'000, 100'000};
    SearchToDepth(5);
    EXPECT_GT(split_statistics.smp_splits, 0);
}

TEST_F(Parallel, AThousandThreadsFindAMove) {
    smp_max_threads = CPUS;
    smp_min_split_nodes = 0;
    const SearchResult result = SearchToDepth(4);
    EXPECT_EQ(SearchThreads(), CPUS);
    EXPECT_THAT(LegalMoves(root_block, GAME_PLY, wtm), Contains(MoveNamed(result.move)));
}

// Input is handled while the helpers stand still, so the tree can be shown as it is.
TEST_F(Parallel, ShowsTheTreeWithItsSplitPointsDuringTheSearch) {
    UseThreads(4);
    smp_min_split_nodes = 1000;
    static std::string shown;
    shown.clear();
    search_hooks.input_pending = [] { return shown.find("[p") == shown.npos; };
    // The search goes on until the input hook has seen a split point, however long that takes.
    search_hooks.handle_input = [](int ply) {
        if (root_block.split.nprocs > 0) shown = OutputOf([ply] { DisplaySearchTree(ply); });
        if (shown.find("[p") != shown.npos) abort_search = true;
    };
    SearchToDepth(40);
    EXPECT_THAT(shown, testing::StartsWith("1:"));
    EXPECT_THAT(shown, testing::ContainsRegex("  \\[p +" DIGIT "+\\] "));
}

TEST_F(Parallel, EndsTheProgramFromInsideTheSearch) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            UseThreads(8);
            search_hooks.input_pending = [] { return split_statistics.smp_splits > 10; };
            search_hooks.handle_input = [](int) { ExitEngine(3); };
            SearchToDepth(30);
        },
        testing::ExitedWithCode(3), "");
}

TEST(Numa, HelpersGoRoundTheNodesBeginningAfterTheMainThreads) {
    const std::string output = OutputOf([] {
        ProbeNumaTopology({{{4, 5}, {0, 1}, {2, 3}}, 1});
        EXPECT_EQ(PlaceHelper(1), (CpuSet{4, 5}));
        EXPECT_EQ(PlaceHelper(2), (CpuSet{2, 3}));
        EXPECT_EQ(PlaceHelper(3), (CpuSet{0, 1}));
        EXPECT_EQ(PlaceHelper(4), (CpuSet{4, 5}));

        ProbeNumaTopology({{{0, 1}, {}}, 0});  // a node without processors
        EXPECT_TRUE(PlaceHelper(1).empty());
    });
    EXPECT_THAT(output,
                HasSubstr("Exchanging nodes 0 and 1\nStarting thread on node 1 CPU mask 48\n"));
}
