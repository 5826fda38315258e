// A move in 21 bits. It names the men involved, so that it can be ordered and taken back without a
// look at the board.
#pragma once

#include <cstdint>

#include "common/types.h"

// Castling is a king move of two files. En passant captures a pawn on an empty square.
class Move {
public:
    static constexpr int BITS = 21;

    Move() = default;
    constexpr explicit Move(std::uint32_t word) : word_(word) {}
    constexpr Move(Square from, Square to, PieceType piece, PieceType captured = EMPTY,
                   PieceType promote = EMPTY)
        : word_(from | to << 6 | piece << 12 | captured << 15 | promote << 18) {}

    constexpr std::uint32_t word() const { return word_; }
    constexpr Square from() const { return word_ & 63; }
    constexpr Square to() const { return word_ >> 6 & 63; }
    constexpr PieceType piece() const { return static_cast<PieceType>(word_ >> 12 & 7); }
    constexpr PieceType captured() const { return static_cast<PieceType>(word_ >> 15 & 7); }
    constexpr PieceType promote() const { return static_cast<PieceType>(word_ >> 18); }

    // Neither a capture nor a promotion.
    constexpr bool is_quiet() const { return word_ >> 15 == 0; }
    constexpr bool is_castling() const { return piece() == KING && Difference(from(), to()) == 2; }

    constexpr explicit operator bool() const { return word_ != 0; }
    constexpr bool operator==(const Move&) const = default;

private:
    std::uint32_t word_;  // left uninitialised by default, so that a move list costs nothing
};

// Also the null move.
constexpr Move NO_MOVE{0};

// No position that the engine accepts has more pseudo-legal moves: ten queens, five rooks, a king.
constexpr int MAX_MOVES = 10 * 27 + 5 * 14 + 10;
