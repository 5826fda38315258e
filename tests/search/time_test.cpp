#include "search/time.h"

#include <gtest/gtest.h>

#include "board/fen.h"
#include "common/output.h"
#include "search/root_moves.h"
#include "support/positions.h"

namespace {

std::pair<Centiseconds, Centiseconds> Limits(TimeControl control, Centiseconds ours,
                                             Centiseconds theirs, Centiseconds increment = 0) {
    display_options = 0;
    tc_sudden_death = control;
    tc_time_remaining = {theirs, ours};
    tc_increment = increment;
    AllocateMoveTime(root_block.position, TimeType::Move);
    return {search_time_limit, search_time_hard_limit};
}

}  // namespace

TEST(Time, IsSharedOutByTheControl) {
    using enum TimeControl;
    using Pair = std::pair<Centiseconds, Centiseconds>;
    SetUpPosition(STANDARD_FEN);
    EXPECT_EQ(Limits(SuddenDeath, 3400, 3400), Pair(100, 600));
    EXPECT_EQ(Limits(SuddenDeath, 3400, 7000), Pair(16, 600));         // behind by more than 2 to 1
    EXPECT_EQ(Limits(SuddenDeath, 2800, 2800, 300), Pair(480, 1180));  // just out of book
    EXPECT_EQ(Limits(SuddenDeath, 200, 200, 100), Pair(50, 100));
    EXPECT_EQ(Limits(MovesPerPeriod, 180'000, 180'000), Pair(3000, 18'000));
    EXPECT_EQ(Limits(MovesPerPeriod, 900'000, 900'000), Pair(6000, 36'000));

    tc_operator_time = 100;  // for each move to the control, but none is counted
    tc_moves_remaining[WHITE] = 0;
    EXPECT_EQ(Limits(SuddenDeath, 10'000, 10'000, 300), Pair(788, 3288));
}

TEST(Time, IsSaneWhateverTheClocksSay) {
    SetUpPosition(STANDARD_FEN);
    for (const int moves : {-5, 0, 1, 2'000'000'000}) {
        for (const Centiseconds time : {-100LL, 0LL, 200'000'000'000LL}) {
            for (const auto control : {TimeControl::SuddenDeath, TimeControl::MovesPerPeriod}) {
                tc_moves = tc_secondary_moves = tc_moves_remaining[WHITE] = moves;
                tc_operator_time = std::max<Centiseconds>(time, 0);
                const auto [target, hard] = Limits(control, time, 100, tc_operator_time);
                EXPECT_GE(target, 1);
                EXPECT_GE(hard, 0);
            }
        }
    }
}

// Deep into a long game without increment, a move takes a part of what is left, not a fixed
// minimum, so a low clock lasts.
TEST(Time, ALowClockLastsForManyMoves) {
    SetUpPosition(STANDARD_FEN);
    tc_moves_remaining[WHITE] = 0;
    tc_operator_time = 0;
    Centiseconds clock = 30;
    for (int move = 0; move < 20; ++move)
        clock -= Limits(TimeControl::SuddenDeath, clock, clock).first;
    EXPECT_GE(clock, 10);
}

TEST(Time, AFallingScoreBuysOvertime) {
    root_moves.assign(3, {.searched = true});
    iteration_depth = 9;
    root_alpha = -1000;
    search_time_limit = 100'000;
    search_time_hard_limit = 1'000'000;
    tc_time_remaining = {10'000'000, 10'000'000};
    const auto stops = [](Score drop, double targets,
                          CheckPoint where = CheckPoint::BetweenRootMoves) {
        root_value = last_root_value - drop;
        start_time = ReadClockCentis() - static_cast<Centiseconds>(targets * 100'000);
        return SearchTimeCheck(where);
    };
    for (const auto& [drop, targets] : {std::pair{0, 1}, {25, 2}, {50, 4}, {51, 8}}) {
        EXPECT_FALSE(stops(drop, targets - 0.5)) << drop;
        EXPECT_TRUE(stops(drop, targets + 0.5)) << drop;
    }
    EXPECT_FALSE(stops(0, 9, CheckPoint::InsideTree));
    EXPECT_TRUE(stops(0, 11, CheckPoint::InsideTree));
    pondering = true;
    EXPECT_FALSE(stops(0, 11));
}

// The first two iterations go on past the target, which they never need, but not past the hard
// limit: whatever the search's parameters, the engine moves.
TEST(Time, TheFirstIterationsStopOnlyAtTheHardLimit) {
    root_moves.assign(3, {});
    search_time_limit = 100;
    search_time_hard_limit = 300;
    const auto stops = [](Centiseconds elapsed) {
        start_time = ReadClockCentis() - elapsed;
        return SearchTimeCheck(CheckPoint::InsideTree);
    };
    for (const int depth : {1, 2}) {
        iteration_depth = depth;
        EXPECT_FALSE(stops(250)) << depth;
        EXPECT_TRUE(stops(350)) << depth;
        pondering = true;
        EXPECT_FALSE(stops(350)) << depth;
        pondering = false;
    }
}
