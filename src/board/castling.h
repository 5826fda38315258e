// The squares that castling involves, and when it is allowed.
#pragma once

#include "board/attacks.h"
#include "common/move.h"

constexpr Square KingHome(Colour side) {
    return RelativeSquare(side, E1);
}
constexpr Square RookHome(Colour side, CastlingRight wing) {
    return RelativeSquare(side, wing == KING_SIDE ? H1 : A1);
}
constexpr Square CastledRookSquare(Colour side, CastlingRight wing) {
    return RelativeSquare(side, wing == KING_SIDE ? F1 : D1);
}
constexpr Move CastlingMove(Colour side, CastlingRight wing) {
    return {KingHome(side), RelativeSquare(side, wing == KING_SIDE ? G1 : C1), KING};
}
constexpr CastlingRight CastlingWing(Move castling) {
    return castling.to() > castling.from() ? KING_SIDE : QUEEN_SIDE;
}

// The rights that end when the side's man on this square moves or is captured.
constexpr int RightsTiedTo(Colour side, Square square) {
    if (square == KingHome(side)) return BOTH_SIDES;
    if (square == RookHome(side, KING_SIDE)) return KING_SIDE;
    return square == RookHome(side, QUEEN_SIDE) ? QUEEN_SIDE : NO_CASTLING;
}

// A right implies that king and rook are at home.
inline bool CanCastle(const Position& position, const PlyStatus& status, Colour side,
                      CastlingRight wing) {
    const auto attacked = [&](Square s) { return SquareAttacked(position, s, Opponent(side)); };
    return status.may_castle(side, wing) &&
           !(obstructed[KingHome(side)][RookHome(side, wing)] & position.occupied()) &&
           !attacked(KingHome(side)) && !attacked(CastledRookSquare(side, wing)) &&
           !attacked(CastlingMove(side, wing).to());
}
