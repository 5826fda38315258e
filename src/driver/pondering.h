// Thinking on the opponent's time: on the reply that the engine expects, found in its last line, in
// the hash table or by a short search of its own.
#pragma once

#include <string>
#include <vector>

#include "common/move.h"

enum PonderResult {
    PONDER_SKIPPED,      // no ponder search was made
    PONDER_HIT,          // the expected move came, and the ponder search became the real one
    PONDER_COMPLETED,    // it ended by itself, with the value in ponder_value
    PONDER_INTERRUPTED,  // another line came, and waits to be carried out
};

inline std::string hint_text;       // the expected move, or "none"
inline std::string book_move_text;  // the expected move after a book move
inline int ponder_value = 0;        // of the last ponder search that ended by itself

// The opponent's legal moves while the engine ponders, for the moves that are typed meanwhile.
inline std::vector<Move> ponder_moves;

// While the engine ponders on a move of Black's, the search is told the move number after it.
inline int ponder_move_number_offset = 0;

// The opponent, who is to move, is the side given.
PonderResult PonderDriver(Colour side);
