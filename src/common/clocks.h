// The time control and the two chess clocks.
#pragma once

#include "common/types.h"
#include "platform/clock.h"

enum class TimeControl { MovesPerPeriod, SuddenDeath, MovesThenSuddenDeath };

inline TimeControl tc_sudden_death = TimeControl::MovesPerPeriod;
inline int tc_moves = 60;
inline Centiseconds tc_time = 180'000;
inline int tc_secondary_moves = 30;
inline Centiseconds tc_secondary_time = 90'000;
inline Centiseconds tc_increment = 0;
inline Centiseconds tc_operator_time = 0;  // kept back for each move
inline Centiseconds tc_safety_margin = 0;  // the surplus that allows a move twice its share

inline ByColour<Centiseconds> tc_time_remaining = {180'000, 180'000};
inline ByColour<int> tc_moves_remaining = {60, 60};

// The side that the engine plays, whose clock "time" sets: Black until it is told otherwise, as a
// GUI expects after "new".
inline Colour engine_side = BLACK;
inline bool time_forfeit_ends_game = false;  // under xboard, a fallen flag is announced as a result

inline Centiseconds search_time_limit = 100;       // what the search aims at
inline Centiseconds search_time_hard_limit = 600;  // what it never passes

// A GUI's clocks belong to the players, so they go along when the engine changes colours.
void SetEngineSide(Colour side);

// After the side has made this many moves.
int MovesToNextControl(int moves_made);

// Charges a move to the side's clock, which may thereby pass a time control.
void UpdateClockAfterMove(Centiseconds used, Colour side);
