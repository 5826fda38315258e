// What the shape of the board alone decides: the reach of the men that do not slide, and the lines
// between squares. All of it is computed while compiling.
#pragma once

#include "common/bitboard.h"

struct Step {
    int files;
    int ranks;
};

inline constexpr std::array<Step, 4> DIAGONAL_STEPS = {{{1, 1}, {-1, 1}, {1, -1}, {-1, -1}}};
inline constexpr std::array<Step, 4> STRAIGHT_STEPS = {{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
inline constexpr std::array<Step, 8> KNIGHT_STEPS = {
    {{1, 2}, {2, 1}, {2, -1}, {1, -2}, {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}}};

// The squares reached by repeating a step, up to and including the first occupied one.
constexpr Bitboard Ray(Square from, Step step, Bitboard occupied = 0) {
    Bitboard ray = 0;
    int file = FileOf(from) + step.files;
    int rank = RankOf(from) + step.ranks;
    for (; OnBoard(file, rank) && !(ray & occupied); file += step.files, rank += step.ranks) {
        ray |= SquareMask(SquareAt(file, rank));
    }
    return ray;
}

template <std::size_t N>
constexpr Bitboard Rays(Square from, const std::array<Step, N>& steps, Bitboard occupied = 0) {
    Bitboard rays = 0;
    for (const Step step : steps) rays |= Ray(from, step, occupied);
    return rays;
}

constexpr Bitboard PawnAttacks(Colour side, Bitboard pawns) {
    return Beside(ShiftForward(side, pawns));
}

inline constexpr ByColour<BySquare<Bitboard>> pawn_attacks = {
    TableOverSquares([](Square from) { return PawnAttacks(BLACK, SquareMask(from)); }),
    TableOverSquares([](Square from) { return PawnAttacks(WHITE, SquareMask(from)); }),
};

inline constexpr auto knight_attacks =
    TableOverSquares([](Square from) { return Rays(from, KNIGHT_STEPS, ALL_SQUARES); });

inline constexpr auto king_attacks = TableOverSquares([](Square from) {
    return Rays(from, DIAGONAL_STEPS, ALL_SQUARES) | Rays(from, STRAIGHT_STEPS, ALL_SQUARES);
});

// What a slider attacks on an empty board. The rook's includes its own square.
inline constexpr auto bishop_rays =
    TableOverSquares([](Square from) { return Rays(from, DIAGONAL_STEPS); });
inline constexpr auto rook_rays =
    TableOverSquares([](Square from) { return FileMask(FileOf(from)) | RankMask(RankOf(from)); });

// The squares strictly between two squares of one line; all squares if they share no line.
inline constexpr auto obstructed = TableOverSquares([](Square from) {
    BySquare<Bitboard> between{};
    between.fill(ALL_SQUARES);
    for (const auto& steps : {DIAGONAL_STEPS, STRAIGHT_STEPS}) {
        for (const Step step : steps) {
            for (const Square to : SquaresOf(Ray(from, step))) {
                between[to] = Ray(from, step, SquareMask(to)) ^ SquareMask(to);
            }
        }
    }
    return between;
});

// The squares ahead of a pawn on its file.
inline constexpr ByColour<BySquare<Bitboard>> file_ahead = {
    TableOverSquares([](Square from) {
        return Ray(from, {0, -1});
    }),
    TableOverSquares([](Square from) {
        return Ray(from, {0, 1});
    }),
};

// A pawn is passed when no enemy pawn stands on these squares.
inline constexpr ByColour<BySquare<Bitboard>> passed_pawn_mask = {
    TableOverSquares([](Square s) { return file_ahead[BLACK][s] | Beside(file_ahead[BLACK][s]); }),
    TableOverSquares([](Square s) { return file_ahead[WHITE][s] | Beside(file_ahead[WHITE][s]); }),
};
