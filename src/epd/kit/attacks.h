// Where the kit's men go, and what they attack.
#pragma once

#include <span>

#include "epd/kit/position.h"

struct EPDDirection {
    int files, ranks;
};

// EPD_NO_SQUARE beyond the edge of the board.
constexpr EPDSquare EPDStep(EPDSquare from, EPDDirection direction) {
    return EPDSquareAt(EPDFileOf(from) + direction.files, EPDRankOf(from) + direction.ranks);
}

// The directions in which the man captures, in the order in which its moves are generated.
std::span<const EPDDirection> EPDDirections(EPDMan man);

constexpr bool EPDSlides(EPDKind kind) {
    return kind == EPDKind::Bishop || kind == EPDKind::Rook || kind == EPDKind::Queen;
}

bool EPDSquareAttacked(const EPDPosition& position, EPDColor attacker, EPDSquare square);

// Is the king of the side to move attacked? Is the other one? A missing king is not.
bool EPDActiveInCheck(const EPDPosition& position);
bool EPDPassiveInCheck(const EPDPosition& position);
