// The words that the whole engine speaks: colours, men, squares and scores.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

enum Colour : int { BLACK, WHITE };
inline constexpr std::array COLOURS = {BLACK, WHITE};

template <typename T>
using ByColour = std::array<T, 2>;

constexpr Colour Opponent(Colour side) {
    return side == WHITE ? BLACK : WHITE;
}

// Turns a value from White's view into one from the side's view, and back.
constexpr int ColourSign(Colour side) {
    return side == WHITE ? 1 : -1;
}

enum PieceType : int { EMPTY, PAWN, KNIGHT, BISHOP, ROOK, QUEEN, KING };
inline constexpr std::array PIECE_TYPES = {PAWN, KNIGHT, BISHOP, ROOK, QUEEN, KING};

template <typename T>
using ByType = std::array<T, KING + 1>;

// What stands on a square: +type for White, -type for Black.
enum Man : std::int8_t { NO_MAN };

constexpr Man ManOf(Colour side, PieceType type) {
    return static_cast<Man>(ColourSign(side) * type);
}
constexpr PieceType TypeOf(Man man) {
    return static_cast<PieceType>(man < 0 ? -man : man);
}
constexpr Colour ColourOf(Man man) {
    return man > 0 ? WHITE : BLACK;
}

using Square = int;

// clang-format off
enum : Square {
    A1, B1, C1, D1, E1, F1, G1, H1,
    A2, B2, C2, D2, E2, F2, G2, H2,
    A3, B3, C3, D3, E3, F3, G3, H3,
    A4, B4, C4, D4, E4, F4, G4, H4,
    A5, B5, C5, D5, E5, F5, G5, H5,
    A6, B6, C6, D6, E6, F6, G6, H6,
    A7, B7, C7, D7, E7, F7, G7, H7,
    A8, B8, C8, D8, E8, F8, G8, H8,
    SQUARES
};
// clang-format on

enum : int { FILE_A, FILE_B, FILE_C, FILE_D, FILE_E, FILE_F, FILE_G, FILE_H };
enum : int { RANK_1, RANK_2, RANK_3, RANK_4, RANK_5, RANK_6, RANK_7, RANK_8 };

template <typename T>
using BySquare = std::array<T, SQUARES>;

constexpr Square SquareAt(int file, int rank) {
    return 8 * rank + file;
}
constexpr int FileOf(Square square) {
    return square & 7;
}
constexpr int RankOf(Square square) {
    return square >> 3;
}
constexpr bool OnBoard(int file, int rank) {
    return file >= FILE_A && file <= FILE_H && rank >= RANK_1 && rank <= RANK_8;
}

// A square named as White sees the board, for either side: RelativeSquare(BLACK, E1) is E8.
constexpr Square RelativeSquare(Colour side, Square square) {
    return side == WHITE ? square : square ^ A8;
}
constexpr int RelativeRank(Colour side, Square square) {
    return RankOf(RelativeSquare(side, square));
}

// What a pawn's step adds to its square.
constexpr int Forward(Colour side) {
    return 8 * ColourSign(side);
}

constexpr int Difference(int a, int b) {
    return a < b ? b - a : a - b;
}
constexpr int FileDistance(Square a, Square b) {
    return Difference(FileOf(a), FileOf(b));
}
constexpr int RankDistance(Square a, Square b) {
    return Difference(RankOf(a), RankOf(b));
}
// In king moves.
constexpr int Distance(Square a, Square b) {
    return std::max(FileDistance(a, b), RankDistance(a, b));
}

enum CastlingRight : int { NO_CASTLING = 0, KING_SIDE = 1, QUEEN_SIDE = 2, BOTH_SIDES = 3 };
inline constexpr std::array WINGS = {KING_SIDE, QUEEN_SIDE};

using HashKey = std::uint64_t;
using NodeCount = std::int64_t;

// Centipawns, from the view of the side to move unless a name or a comment says otherwise.
using Score = int;

constexpr Score MATE = 32768;
constexpr Score MATE_BOUND = MATE - 300;  // scores beyond this are mates
constexpr Score INFINITE_SCORE = MATE + 1;

constexpr Score MatedAt(int ply) {
    return ply - MATE;
}
constexpr bool IsMateScore(Score score) {
    return score > MATE_BOUND || score < -MATE_BOUND;
}

constexpr Score MATED_NOW = MatedAt(1);     // the side to move at the root has been mated
constexpr Score MATE_IN_ONE = -MatedAt(2);  // its move mates
