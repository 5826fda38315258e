// What the men are worth, and the three steps by which they come, go and move. The steps keep every
// part of a position in agreement except its keys.
#pragma once

#include "common/position.h"

// From White's view, Black's value first. The kings cancel out.
inline ByType<ByColour<Score>> signed_piece_value = {
    {{0, 0}, {-100, 100}, {-325, 325}, {-325, 325}, {-500, 500}, {-1050, 1050}, {-40000, 40000}}};

// A man's share of its side's piece units; pawns and the king count for none.
inline constexpr ByType<int> counted_units = {
    0, 0, piece_units[KNIGHT], piece_units[BISHOP], piece_units[ROOK], piece_units[QUEEN], 0};

inline void CountMan(Position& position, Colour side, PieceType type, int change) {
    position.piece_count[side][type] += change;
    position.piece_count[side][Position::TOTAL] += change * counted_units[type];
    position.material += change * signed_piece_value[type][side];
    position.TotalAllPieces += change;
}

inline void ToggleSquares(Position& position, Colour side, PieceType type, Bitboard squares) {
    position.bitboards[side][type] ^= squares;
    position.bitboards[side][Position::TOTAL] ^= squares;
}

inline void AddMan(Position& position, Colour side, PieceType type, Square square) {
    ToggleSquares(position, side, type, SquareMask(square));
    position.board[square] = ManOf(side, type);
    CountMan(position, side, type, +1);
}

inline void RemoveMan(Position& position, Colour side, PieceType type, Square square) {
    ToggleSquares(position, side, type, SquareMask(square));
    position.board[square] = NO_MAN;
    CountMan(position, side, type, -1);
}

inline void MoveMan(Position& position, Colour side, PieceType type, Square from, Square to) {
    ToggleSquares(position, side, type, SquareMask(from) | SquareMask(to));
    position.board[from] = NO_MAN;
    position.board[to] = ManOf(side, type);
}

// The balance from scratch, as it is needed after a piece value has changed.
inline Score CountMaterial(const Position& position) {
    Score material = 0;
    for (const Colour side : COLOURS) {
        for (const PieceType type : PIECE_TYPES) {
            material += Count(position.men(side, type)) * signed_piece_value[type][side];
        }
    }
    return material;
}
