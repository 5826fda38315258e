/*
 * Decides whether a position may be handed to the move generator. Five tests, on material, back
 * ranks, castling rights, en-passant square and check, must all hold; they only read the position
 * and share no state. The chain stops at the first test that fails, so the test for check runs
 * last, on a board already known to have one king of each colour.
 */
#include "epd/kit/legality.h"

#include <algorithm>

#include "epd/kit/attacks.h"

namespace {

// One king, and a missing pawn for every piece beyond those that a side starts with.
bool MaterialIsPossible(const EPDPosition& position, EPDColor color) {
    using enum EPDKind;
    const auto count = [&](EPDKind kind) -> int {
        return std::count(position.board.begin(), position.board.end(), EPDMan{color, kind});
    };
    // A side with three queens has two beyond the first, so at most six pawns may stand beside
    // them.
    const auto beyond = [&](int initial, EPDKind kind) {
        return std::max(count(kind) - initial, 0);
    };
    const int promoted = beyond(2, Knight) + beyond(2, Bishop) + beyond(2, Rook) + beyond(1, Queen);
    return count(King) == 1 && count(Pawn) + promoted <= EPD_WIDTH;
}

bool PawnOnBackRank(const EPDPosition& position) {
    for (int file = 0; file < EPD_WIDTH; ++file) {
        for (const int rank : {0, EPD_WIDTH - 1}) {
            if (position.board[EPDSquareAt(file, rank)].kind == EPDKind::Pawn) return true;
        }
    }
    return false;
}

bool CastlingRightsFitBoard(const EPDPosition& position) {
    for (const EPDCastling& castling : EPD_CASTLINGS) {
        const bool at_home =
            position.board[castling.king_from] == EPDMan{castling.color, EPDKind::King} &&
            position.board[castling.rook_from] == EPDMan{castling.color, EPDKind::Rook};
        // A right that is not claimed asks nothing of the board.
        if ((position.castling & castling.right) && !at_home) return false;
    }
    return true;
}

// A pawn must just have come over the square with a double step.
bool EnPassantFitsBoard(const EPDPosition& position) {
    const EPDSquare square = position.ep_square;
    if (square == EPD_NO_SQUARE) return true;
    const EPDColor mover = EPDOtherColor(position.active_color);
    const int step = EPDPawnStep(mover);
    // After e2-e4 the square is e3 = 20 and the step 8: e2 = 12 must be vacant and e4 = 28 hold
    // the white pawn. The rank test comes first and keeps both neighbours on the board.
    return EPDRankSeenBy(mover, square) == 3 && position.board[square - step] == EPD_VACANT &&
           position.board[square] == EPD_VACANT &&
           position.board[square + step] == EPDMan{mover, EPDKind::Pawn};
}

}  // namespace

bool EPDIsLegal(const EPDPosition& position) {
    return MaterialIsPossible(position, EPDColor::White) &&
           MaterialIsPossible(position, EPDColor::Black) && !PawnOnBackRank(position) &&
           CastlingRightsFitBoard(position) && EnPassantFitsBoard(position) &&
           !EPDPassiveInCheck(position);
}
