#include "search/time.h"

#include <gtest/gtest.h>

#include "board/fen.h"
#include "common/output.h"
#include "common/scoped_value.h"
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

// Whether the search stops at its first time check, after the given time.
bool StopsAfter(Centiseconds elapsed) {
    root_moves.assign(3, {.searched = true});
    iteration_depth = 9;
    root_value = root_alpha = last_root_value = 0;
    start_time = ReadClockCentis() - elapsed;
    return SearchTimeCheck(CheckPoint::BetweenRootMoves);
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

// The target follows the material, the operator's reserve and a human opponent's lead on the clock.
// On the first move of a game nothing is kept back for the pipes yet.
TEST(Time, FollowsTheMaterialTheOperatorAndTheOpponentsLead) {
    using enum TimeControl;
    struct Case {
        std::string_view fen;
        TimeControl control;
        Centiseconds ours, theirs, operator_time, target;
        std::string_view message;  // none if empty
    };
    constexpr std::string_view TWENTY_UNITS_A_SIDE = "rnbqk3/pppppppp/8/8/8/8/PPPPPPPP/RNBQK3 w";
    const Case cases[] = {
        // 27 moves left by the material, and pondering allows 2 more.
        {TWENTY_UNITS_A_SIDE, SuddenDeath, 1000, 1000, 0, 1000 / 29, ""},
        // The operator's reserve leaves the period no share, which still gets a moment.
        {STANDARD_FEN, MovesPerPeriod, 10'000, 10'000, 100, 5, ""},
        // More than twice the engine's clock, but not four times.
        {STANDARD_FEN, SuddenDeath, 3400, 7000, 0, 100 / 6,
         "Vantor is behind  2.0 on time, reducing by 1/6.\n"},
    };
    const ScopedValue first_move(move_number, 1);
    const ScopedValue moves(tc_moves, 60);
    const ScopedValue time(tc_time, 3000);
    const ScopedValue shown(display_options, SHOW_GENERAL);
    tc_moves_remaining[WHITE] = 40;
    tc_increment = 0;
    for (const Case& c : cases) {
        SetUpPosition(c.fen);
        tc_sudden_death = c.control;
        tc_time_remaining = {c.theirs, c.ours};
        const ScopedValue reserve(tc_operator_time, c.operator_time);
        const std::string output =
            OutputOf([] { AllocateMoveTime(root_block.position, TimeType::Move); });
        EXPECT_EQ(search_time_limit, c.target) << c.fen << " " << c.ours;
        const std::string_view expected = c.message.empty() ? "behind" : c.message;
        EXPECT_EQ(output.find(expected) != std::string::npos, !c.message.empty()) << output;
    }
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

// Without increment, each move played keeps back a centisecond of the clock, up to a second: no
// target or hard limit is planned in it, and below it a move is made at once, by the main thread
// alone. The first two iterations answer only to the hard limit, so a clock that is all reserve
// gives them a tick.
TEST(Time, ANearlyEmptyClockIsKeptForThePipesAndTheGui) {
    using enum TimeControl;
    struct Case {
        int move;
        TimeControl control;
        Centiseconds clock;
        Centiseconds increment;
        Centiseconds target;
        Centiseconds hard_limit;
        bool at_once;
    };
    constexpr Case cases[] = {
        {1, SuddenDeath, 3400, 0, 100, 600, false},   // nothing is kept back yet
        {61, SuddenDeath, 3400, 0, 98, 588, false},   // (3400 - 60) / 34
        {301, SuddenDeath, 3400, 0, 97, 582, false},  // never more than a second
        {41, SuddenDeath, 100, 0, 1, 6, false},       // (100 - 40) / 34
        {41, SuddenDeath, 60, 0, 3, 10, false},       // the twentieth of a clock with no share
        {41, SuddenDeath, 40, 0, 2, 0, true},         // all of it kept back
        {1, SuddenDeath, 0, 0, 1, 0, true},           // nothing left at all
        {41, SuddenDeath, 40, 100, 5, 15, false},     // the increment pays for the pipes
        {41, MovesPerPeriod, 40, 0, 40, 20, false},   // and so does the next period
    };
    SetUpPosition(STANDARD_FEN);
    tc_moves = 60;
    tc_moves_remaining[WHITE] = 1;
    tc_operator_time = 0;
    for (const Case& c : cases) {
        move_number = c.move;
        const auto [target, hard_limit] = Limits(c.control, c.clock, c.clock, c.increment);
        EXPECT_EQ(target, c.target) << c.move << " " << c.clock;
        EXPECT_EQ(hard_limit, c.hard_limit) << c.move << " " << c.clock;
        EXPECT_EQ(search_alone, c.at_once) << c.move << " " << c.clock;
        EXPECT_EQ(StopsAfter(0), c.at_once) << c.move << " " << c.clock;
    }
    pondering = true;
    EXPECT_FALSE(StopsAfter(0));
    pondering = false;
}

// Every move costs what the search takes, and the pipes and the GUI half a centisecond more, as
// under xboard. A game of two seconds lasts a hundred moves; without the reserve the clock ran out
// before the sixtieth.
TEST(Time, ALongGameWithoutIncrementKeepsItsClock) {
    SetUpPosition("4k3/4p3/8/8/8/8/4P3/4K3 w");
    Centiseconds clock = 200;
    for (move_number = 1; move_number <= 100; ++move_number) {
        Limits(TimeControl::SuddenDeath, clock, clock);
        Centiseconds elapsed = 0;
        for (; !StopsAfter(elapsed); ++elapsed) ASSERT_LT(elapsed, clock);
        clock -= elapsed + move_number % 2;
        ASSERT_GT(clock, 0) << move_number;
    }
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
    pondering = false;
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
