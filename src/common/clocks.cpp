#include "common/clocks.h"

#include "common/output.h"

void SetEngineSide(Colour side) {
    if (side != engine_side && xboard_mode) {
        std::swap(tc_time_remaining[BLACK], tc_time_remaining[WHITE]);
    }
    engine_side = side;
}

void UpdateClockAfterMove(Centiseconds used, Colour side) {
    Centiseconds& clock = tc_time_remaining[side];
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
