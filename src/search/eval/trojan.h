// The Trojan horse: a minor piece left to be taken on g4 by the h3 pawn, so that the recapture
// opens the rook's file against the king. The mate lies too deep for the search, so while the
// pattern is on the board the evaluation forbids the engine to open that file.
#pragma once

#include "common/game.h"
#include "search/eval/masks.h"

inline bool trojan_check = false;  // the pattern stood on the board when the search began

// On either wing, against either king.
bool HasTrojanPattern(const Position& position);

inline bool HasQueenAndRook(const Position& position, Colour side) {
    return position.men(side, QUEEN) && position.men(side, ROOK);
}

inline bool TookTrojanHorse(const Position& position, Colour side) {
    return trojan_check && side == root_wtm && (position.men(side, KING) & kingside_files) &&
           !(position.men(PAWN) & FileMask(FILE_H)) && HasQueenAndRook(position, Opponent(side));
}
