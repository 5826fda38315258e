// What is known about endings with little material.
#pragma once

#include "common/position.h"

// With so many piece units on one side, no drawn ending is at hand: both sides can win, and
// bishops of opposite colours change nothing.
constexpr int DECISIVE_UNITS = 13;

inline bool EndingIsNear(const Position& position) {
    return std::max(position.units(WHITE), position.units(BLACK)) < DECISIVE_UNITS;
}

// False when the side's material cannot win, however the game goes on.
bool SideCanWin(const Position& position, Colour side, Colour to_move);

// The same, with what holds for the two armies together.
bool HasWinningChances(const Position& position, Colour side, Colour to_move);

// For the side that is ahead without pawns: a reward for driving the enemy king to where it can be
// mated.
Score ScoreMatingNet(const Position& position, Colour side);

// Has a king the opposition, or can it take it if it is to move?
bool KingDistanceParity(bool to_move, Square king, Square enemy_king);

// Bishops on opposite colours make a lead harder to convert.
Score ScaleForOppositeBishops(const Position& position, Score score);
