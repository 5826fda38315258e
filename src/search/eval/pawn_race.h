// Pawns that a king without pieces cannot keep from promoting.
#pragma once

#include "common/search_block.h"

// Has the side a passed pawn that no enemy piece can stop?
inline bool RacesAgainstKing(const Position& position, const PawnHashEntry& pawns, Colour side) {
    return position.units(Opponent(side)) == 0 && pawns.passed[side] != 0;
}

// An endgame score, from White's view. It is 0 unless a side races against a king.
Score ScorePawnRace(const Position& position, const PawnHashEntry& pawns, Colour to_move);
