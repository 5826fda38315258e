#include "search/time.h"

#include <cmath>

#include "common/formatters.h"
#include "common/game.h"
#include "common/output.h"
#include "search/limits.h"
#include "search/report.h"
#include "search/root_moves.h"
#include "search/smp/threads.h"

namespace {

struct Budget {
    Centiseconds target = 0;
    Centiseconds surplus = 0;  // on the clock beyond what the moves to the control need
};

constexpr int MOST_MOVES = 100'000;  // more than any game has

// Safe to divide by and to multiply a time with, whatever the user has set.
int SaneMoveCount(int moves) {
    return std::clamp(moves, 1, MOST_MOVES);
}

// Kept back for each of the moves to the control; none when no move is counted.
Centiseconds OperatorReserve() {
    return tc_operator_time * std::clamp(tc_moves_remaining[root_wtm], 0, MOST_MOVES);
}

// The pipes and the GUI take a share of every move that the engine's own clock does not see. In a
// game without increment all of it comes from the one clock, and a game that has gone long may go
// as long again: each move played keeps back a centisecond more, up to a second. No target or hard
// limit is planned in it, and a search stops where it begins, so a nearly empty clock is spent on
// moves made at once rather than on a few searched ones.
Centiseconds LatencyReserve() {
    constexpr Centiseconds MOST_RESERVED = 100;
    if (tc_sudden_death != TimeControl::SuddenDeath || tc_increment != 0) return 0;
    return std::clamp<Centiseconds>(move_number - 1, 0, MOST_RESERVED);
}

// A guess at how long the game will last.
int MovesLeftByMaterial(const Position& position) {
    return std::clamp(17 + (position.units(WHITE) + position.units(BLACK)) / 4, 18, 32);
}

// Pondering wins time back, so it allows a larger share.
Centiseconds SuddenDeathTarget(Centiseconds clock, int moves_left) {
    if (tc_increment == 0) return (clock - LatencyReserve()) / (moves_left + (ponder ? 2 : 8));

    Centiseconds target =
        (clock - OperatorReserve()) / (moves_left + (ponder ? -4 : 2)) + tc_increment;
    if (clock < tc_increment + 500) target = tc_increment;
    if (clock < tc_increment + 250) target = tc_increment / 2;
    return clock - target < 50 ? std::max<Centiseconds>(5, clock - 50) : target;
}

Budget PeriodBudget(Centiseconds clock) {
    const int moves = SaneMoveCount(tc_moves_remaining[root_wtm]);
    const Centiseconds reserve = OperatorReserve();
    const Centiseconds period_share = std::max<Centiseconds>(
        0, move_number <= tc_moves
               ? (tc_time - reserve) / SaneMoveCount(tc_moves)
               : (tc_secondary_time - reserve) / SaneMoveCount(tc_secondary_moves));
    const Centiseconds surplus = std::max<Centiseconds>(0, clock - moves * period_share - reserve);
    const Centiseconds clock_share = (moves * tc_increment - reserve + clock) / moves;
    return {std::min(clock_share, surplus < tc_safety_margin ? period_share : 2 * period_share),
            surplus};
}

Centiseconds Scaled(Centiseconds time, double factor) {
    return std::llround(static_cast<double>(time) * factor);
}

Budget BaseBudget(const Position& position, Centiseconds clock) {
    Budget budget = tc_sudden_death == TimeControl::SuddenDeath
                        ? Budget{SuddenDeathTarget(clock, MovesLeftByMaterial(position))}
                        : PeriodBudget(clock);
    if (tc_increment > 200 && moves_out_of_book < 2) budget.target = Scaled(budget.target, 1.2);
    // A share too small to count still gets a moment, but never so long a one that a long game
    // without increment runs the clock out at a fixed cost per move.
    if (budget.target <= 0) budget.target = std::clamp<Centiseconds>(clock / 20, 1, 5);
    return budget;
}

Centiseconds OutOfBookBonus(Centiseconds target) {
    if (moves_out_of_book >= timebook_span) return 0;
    return timebook_factor * (1 + timebook_span - moves_out_of_book) * target / timebook_span / 100;
}

// A human who is far ahead on the clock will play for the flag.
Centiseconds HurryWhenBehind(Centiseconds target, Centiseconds clock) {
    struct Deficit {
        double ratio;
        int divisor;
    };
    constexpr Deficit deficits[] = {{32, 96}, {16, 48}, {8, 24}, {4, 12}, {2, 6}, {1.5, 3}};

    const Centiseconds their_clock = tc_time_remaining[Opponent(root_wtm)];
    for (const auto& [ratio, divisor] : deficits) {
        if (static_cast<double>(clock) * ratio >= static_cast<double>(their_clock)) continue;
        target /= divisor;
        PrintMasked(SHOW_GENERAL, "Vantor is behind %4.1f on time, reducing by 1/%d.\n", ratio,
                    divisor);
        break;
    }
    if (tc_increment != 0 || clock >= their_clock || clock >= 3000) return target;
    if (clock >= 2000) return target / 2;
    return clock >= 1000 ? target / 4 : 1;
}

void PrintAllocation(Centiseconds surplus, Centiseconds bonus) {
    std::string text(14, ' ');
    if (tc_sudden_death == TimeControl::MovesPerPeriod) {
        text += Format("time surplus %s  ", FormatClock(surplus));
    }
    text += Format("time limit %s (+%s) (%s)", FormatClockShort(search_time_limit),
                   FormatClockShort(bonus), FormatClockShort(search_time_hard_limit));
    if (time_usage_percent != 0) text += Format("/(%d)", time_usage_percent);
    PrintMasked(SHOW_GENERAL, "%s%s\n", text, easy_move ? " [easy move]" : "");
}

// The target has passed. The further the score has dropped, the longer the search may look for a
// way out, as long as the clock allows.
bool OvertimeIsUsedUp(Centiseconds elapsed, CheckPoint where) {
    const auto beyond = [&](int targets, Centiseconds reserve) {
        return elapsed > targets * search_time_limit ||
               elapsed + reserve > tc_time_remaining[root_wtm];
    };
    const bool on_first_move = SearchedRootMoves() == 1;
    const bool failed_low = root_moves.front().fail_lows > 0;
    if (root_value == root_alpha && !failed_low && on_first_move) return true;  // no news yet

    const Score drop = last_root_value - root_value;
    if (failed_low || drop > 50) return beyond(8, 300);
    // A later root move that has been begun may become best, so it is finished.
    if (where == CheckPoint::InsideTree && !on_first_move) return false;
    if (drop > 25) return beyond(4, 400);
    return drop <= 0 || beyond(2, 500);
}

}  // namespace

void AllocateMoveTime(const Position& position, TimeType time_type) {
    const Centiseconds clock = std::max<Centiseconds>(tc_time_remaining[root_wtm], 0);
    auto [target, surplus] = BaseBudget(position, clock);
    const Centiseconds affordable = surplus / 2 + (clock - OperatorReserve()) / 4 + target;
    // The first iterations answer only to this limit, so it leaves the reserve alone too: a clock
    // that is all reserve gets no more than a tick of it for a move.
    const Centiseconds half_the_clock = (clock - LatencyReserve()) / 2;
    search_time_hard_limit =
        std::max<Centiseconds>(std::min({6 * target, affordable, half_the_clock}), 0);

    target = Scaled(target, 1 + time_usage_percent / 100.0);
    const Centiseconds bonus = OutOfBookBonus(target);
    target += bonus;
    search_time_limit =
        tournament_mode || computer_opponent ? target : HurryWhenBehind(target, clock);

    if (search_time_fixed > 0) search_time_limit = search_time_hard_limit = search_time_fixed;
    if (time_type == TimeType::Puzzle || booking) {
        search_time_limit /= 10;
        search_time_hard_limit = 3 * search_time_limit;
    }
    if (tc_sudden_death == TimeControl::MovesPerPeriod && search_time_fixed <= 0) {
        search_time_limit = std::min(search_time_limit, 3 * tc_time / SaneMoveCount(tc_moves));
    }
    search_alone = clock <= LatencyReserve() && search_time_fixed <= 0 && !analyze_mode;
    if (time_type != TimeType::Puzzle) PrintAllocation(surplus, bonus);
    if (search_time_limit < 2) {
        search_time_limit = 1;
        time_usage_percent = 0;
    }
}

bool SearchTimeCheck(CheckPoint where) {
    if (search_node_limit > 0 && TotalNodes() >= search_node_limit) return true;
    const Centiseconds elapsed = ElapsedTime();
    const bool hard_limit_passed = !pondering && !analyze_mode && elapsed > search_time_hard_limit;
    // The first two iterations take no time, unless the search's parameters keep its lines from
    // getting shallower; then the hard limit ends them too, and the engine still moves.
    if (iteration_depth <= 2) return hard_limit_passed;

    RepeatProgressLine(elapsed);
    if (hard_limit_passed) return true;
    if (pondering || analyze_mode) return false;
    if (search_time_fixed > 0) return elapsed >= search_time_limit;
    if (elapsed + LatencyReserve() >= tc_time_remaining[root_wtm]) return true;
    if (easy_move && elapsed >= search_time_limit * 36 / 100) return true;
    return elapsed >= search_time_limit && OvertimeIsUsedUp(elapsed, where);
}
