/*
 * Keeps the clocks in step with the moves made and carries a side into its next period at a time
 * control.
 */
#include "common/clocks.h"

#include "common/output.h"

void SetEngineSide(Colour side) {
    if (side != engine_side && xboard_mode) {
        std::swap(tc_time_remaining[BLACK], tc_time_remaining[WHITE]);
    }
    engine_side = side;
}

int MovesToNextControl(int moves_made) {
    if (moves_made < tc_moves) return tc_moves - moves_made;
    // With 60 moves and then 30 per period, 70 moves made leave 30 - 10 % 30 = 20. The lower bound
    // of 1 avoids a remainder by zero.
    const int period = std::max(tc_secondary_moves, 1);
    return period - (moves_made - std::max(tc_moves, 0)) % period;
}

void UpdateClockAfterMove(Centiseconds used, Colour side) {
    Centiseconds& clock = tc_time_remaining[side];
    // Stopping at zero first keeps an overrun from eating into the time added below.
    clock = std::max<Centiseconds>(clock - used, 0);
    if (--tc_moves_remaining[side] == 0) {
        if (tc_sudden_death == TimeControl::MovesThenSuddenDeath) {
            tc_sudden_death = TimeControl::SuddenDeath;
        }
        tc_moves_remaining[side] = tc_secondary_moves;
        clock += tc_secondary_time;
        PrintMasked(SHOW_ALWAYS, "time control reached (%s)\n", LowerCaseName(side));
    }
    clock += tc_increment;
}
