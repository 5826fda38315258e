#include <gmock/gmock.h>

#include "board/fen.h"
#include "search/smp/numa.h"
#include "search/smp/split.h"
#include "support/mates.h"
#include "support/positions.h"
#include "support/search.h"

using testing::HasSubstr;

namespace {

struct Parallel : testing::Test {
    void SetUp() override { smp_min_split_nodes = 10; }
    void TearDown() override { EndHelperThreads(); }

    static void UseThreads(int count) {
        smp_max_threads = count;
        EndHelperThreads(count);
    }
};

}  // namespace

TEST_F(Parallel, FindsTheMatesOfOneThread) {
    for (const int threads : {2, 8, 3}) {
        UseThreads(threads);
        for (const auto& [fen, moves] : known_mates) {
            PrepareSearch(fen);
            EXPECT_EQ(SearchToDepth(12).value, MATE - 2 * moves) << threads << " threads, " << fen;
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

TEST(Numa, HelpersGoRoundTheNodesBeginningAfterTheMainThreads) {
    const std::string output = OutputOf([] {
        ProbeNumaTopology({{{4, 5}, {0, 1}, {2, 3}}, 1});
        EXPECT_EQ(PlaceHelper(1), (CpuSet{4, 5}));
        EXPECT_EQ(PlaceHelper(2), (CpuSet{2, 3}));
        EXPECT_EQ(PlaceHelper(3), (CpuSet{0, 1}));

        ProbeNumaTopology({{{0, 1}, {}}, 0});  // a node without processors
        EXPECT_TRUE(PlaceHelper(1).empty());
    });
    EXPECT_THAT(output,
                HasSubstr("Exchanging nodes 0 and 1\nStarting thread on node 1 CPU mask 48\n"));
}
