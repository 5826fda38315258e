/*
 * Sets up the start of a game from one table of back-rank kinds that serves both colours, with all
 * castling rights, and leaves the side to move, en-passant square and counters at their defaults.
 */
#include "epd/kit/position.h"

EPDPosition EPDInitialPosition() {
    using enum EPDKind;
    constexpr EPDKind back_rank[] = {Rook, Knight, Bishop, Queen, King, Bishop, Knight, Rook};

    EPDPosition position;
    for (int file = 0; file < EPD_WIDTH; ++file) {
        position.board[EPDSquareAt(file, 7)] = {EPDColor::Black, back_rank[file]};
        position.board[EPDSquareAt(file, 6)] = {EPDColor::Black, Pawn};
        position.board[EPDSquareAt(file, 1)] = {EPDColor::White, Pawn};
        position.board[EPDSquareAt(file, 0)] = {EPDColor::White, back_rank[file]};
    }
    for (const EPDCastling& castling : EPD_CASTLINGS) position.castling |= castling.right;
    return position;
}
