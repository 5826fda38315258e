/*
 * Makes the position that follows a move by changing a copy, so the caller's own position stays as
 * it was. The men are moved first, then castling rights are dropped, and last come the en-passant
 * square, the counters and the side to move. Legality is not tested: the fields of the move alone
 * say what happens.
 */
#include "epd/kit/move.h"

#include <utility>

namespace {

void MoveMen(EPDPosition& position, const EPDMove& move) {
    auto& board = position.board;
    board[move.from_square] = EPD_VACANT;
    board[move.to_square] = move.moving;
    if (move.is_promotion()) board[move.to_square].kind = move.promotion;

    if (move.special == EPDSpecial::EnPassant) {
        // The captured pawn stands one step behind the target: for White's e5xd6, 43 - 8 = 35,
        // which is d5.
        board[move.to_square - EPDPawnStep(move.moving.color)] = EPD_VACANT;
    } else if (move.special == EPDSpecial::Castling) {
        for (const EPDCastling& castling : EPD_CASTLINGS) {
            // The four king targets differ, so exactly one entry fits.
            if (castling.king_to != move.to_square) continue;
            board[castling.rook_to()] = std::exchange(board[castling.rook_from], EPD_VACANT);
        }
    }
}

void DropCastlingRights(EPDPosition& position, const EPDMove& move) {
    for (const EPDCastling& castling : EPD_CASTLINGS) {
        // A move to a rook's home square ends the right too, because the rook there may have been
        // captured.
        if (move.from_square == castling.king_from || move.from_square == castling.rook_from ||
            move.to_square == castling.rook_from) {
            position.castling &= ~castling.right;
        }
    }
}

}  // namespace

EPDPosition EPDExecute(EPDPosition position, const EPDMove& move) {
    MoveMen(position, move);
    DropCastlingRights(position, move);

    // Read before the side to move changes, since the step and the move number depend on who
    // moved.
    const EPDColor mover = position.active_color;
    const int step = EPDPawnStep(mover);
    const bool pawn_move = move.moving.kind == EPDKind::Pawn;
    const bool double_step = pawn_move && move.to_square == move.from_square + 2 * step;
    position.ep_square = double_step ? move.from_square + step : EPD_NO_SQUARE;
    position.halfmove_clock = pawn_move || move.is_capture() ? 0 : position.halfmove_clock + 1;
    if (mover == EPDColor::Black) ++position.fullmove_number;
    position.active_color = EPDOtherColor(mover);
    return position;
}
