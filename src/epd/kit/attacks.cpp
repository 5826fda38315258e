/*
 * Answers whether a square or a king is attacked, by looking outwards from the target instead of
 * generating the attacker's moves. The table of directions serves this search and the move
 * generator alike. The two check functions differ only in whose king they look for, and both end
 * in the same square test. Nothing is kept between calls.
 */
#include "epd/kit/attacks.h"

#include <algorithm>

namespace {

// The rook's four, then the bishop's.
constexpr EPDDirection LINES[] = {{1, 0}, {0, 1},  {-1, 0},  {0, -1},
                                  {1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
constexpr EPDDirection JUMPS[] = {{2, 1},   {1, 2},   {-1, 2}, {-2, 1},
                                  {-2, -1}, {-1, -2}, {1, -2}, {2, -1}};
constexpr EPDDirection WHITE_PAWN_CAPTURES[] = {{-1, 1}, {1, 1}};
constexpr EPDDirection BLACK_PAWN_CAPTURES[] = {{-1, -1}, {1, -1}};

// Walks back from the square along each way on which such a man could have come.
bool AttackedBy(const EPDPosition& position, EPDMan man, EPDSquare square) {
    for (const EPDDirection direction : EPDDirections(man)) {
        // A capture is traced in reverse: a white pawn that takes on e5 by {-1, 1} must stand at
        // {1, -1} from it, on f4.
        const EPDDirection back{-direction.files, -direction.ranks};
        EPDSquare from = EPDStep(square, back);
        // Sliders pass over vacant squares up to the first man or the edge; the other men get a
        // single step.
        while (EPDSlides(man.kind) && from != EPD_NO_SQUARE && position.board[from] == EPD_VACANT) {
            from = EPDStep(from, back);
        }
        if (from != EPD_NO_SQUARE && position.board[from] == man) return true;
    }
    return false;
}

// Of two kings of one colour, which no legal position has, the one on the higher square counts.
bool InCheck(const EPDPosition& position, EPDColor color) {
    const auto& board = position.board;
    const auto king = std::find(board.rbegin(), board.rend(), EPDMan{color, EPDKind::King});
    // A reverse iterator at index 4 is 5 short of rend(), hence the 1 taken off to get the square.
    return king != board.rend() &&
           EPDSquareAttacked(position, EPDOtherColor(color), board.rend() - king - 1);
}

}  // namespace

std::span<const EPDDirection> EPDDirections(EPDMan man) {
    switch (man.kind) {
        case EPDKind::Pawn:
            return man.color == EPDColor::White ? WHITE_PAWN_CAPTURES : BLACK_PAWN_CAPTURES;
        case EPDKind::Knight: return JUMPS;
        case EPDKind::Bishop: return std::span(LINES).last(4);
        case EPDKind::Rook: return std::span(LINES).first(4);
        // Queen and king share all eight lines; EPDSlides is what holds the king to one step.
        default: return LINES;
    }
}

// What stands on the square does not matter, so this serves for vacant squares that a castling
// king crosses too. Pinned men count as attackers.
bool EPDSquareAttacked(const EPDPosition& position, EPDColor attacker, EPDSquare square) {
    using enum EPDKind;
    for (const EPDKind kind : {Pawn, Knight, Bishop, Rook, Queen, King}) {
        if (AttackedBy(position, {attacker, kind}, square)) return true;
    }
    return false;
}

bool EPDActiveInCheck(const EPDPosition& position) {
    return InCheck(position, position.active_color);
}

bool EPDPassiveInCheck(const EPDPosition& position) {
    return InCheck(position, EPDOtherColor(position.active_color));
}
