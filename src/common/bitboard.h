// Sets of squares, one bit each, with a1 as the lowest bit.
#pragma once

#include <bit>
#include <cstdint>

#include "common/types.h"

using Bitboard = std::uint64_t;

constexpr Bitboard ALL_SQUARES = ~Bitboard{0};

constexpr Bitboard SquareMask(Square square) {
    return Bitboard{1} << square;
}
constexpr Bitboard FileMask(int file) {
    return Bitboard{0x0101010101010101} << file;
}
constexpr Bitboard RankMask(int rank) {
    return Bitboard{0xFF} << 8 * rank;
}
constexpr Bitboard RelativeRankMask(Colour side, int rank) {
    return RankMask(side == WHITE ? rank : RANK_8 - rank);
}

constexpr bool Contains(Bitboard squares, Square square) {
    return (squares >> square & 1) != 0;
}
constexpr int Count(Bitboard squares) {
    return std::popcount(squares);
}
constexpr bool MoreThanOne(Bitboard squares) {
    return (squares & (squares - 1)) != 0;
}

// Both give 64 for the empty set.
constexpr Square LsbIndex(Bitboard squares) {
    return std::countr_zero(squares);
}
constexpr Square MsbIndex(Bitboard squares) {
    return squares ? H8 - std::countl_zero(squares) : 64;
}

constexpr Bitboard ShiftForward(Colour side, Bitboard squares) {
    return side == WHITE ? squares << 8 : squares >> 8;
}
constexpr Bitboard ShiftTowardsA(Bitboard squares) {
    return (squares & ~FileMask(FILE_A)) >> 1;
}
constexpr Bitboard ShiftTowardsH(Bitboard squares) {
    return (squares & ~FileMask(FILE_H)) << 1;
}
constexpr Bitboard Beside(Bitboard squares) {
    return ShiftTowardsA(squares) | ShiftTowardsH(squares);
}

// The squares of a set for a range-based for loop, beginning with the one that is most advanced for
// the side: White counts down from h8, Black up from a1.
template <Colour Side>
struct MostAdvancedFirst {
    constexpr explicit MostAdvancedFirst(Bitboard squares) : left(squares) {}

    constexpr MostAdvancedFirst begin() const { return *this; }
    constexpr MostAdvancedFirst end() const { return MostAdvancedFirst(0); }
    constexpr bool operator==(const MostAdvancedFirst&) const = default;
    // Asked only of a set that is not empty, so the highest square needs no test for that.
    constexpr Square operator*() const {
        return Side == WHITE ? H8 ^ std::countl_zero(left) : LsbIndex(left);
    }
    constexpr void operator++() {
        left = Side == WHITE ? left ^ SquareMask(**this) : left & (left - 1);
    }

    Bitboard left;
};

// From a1 upwards.
using SquaresOf = MostAdvancedFirst<BLACK>;

// A table with one entry for each square, computed while compiling.
template <typename Function>
constexpr auto TableOverSquares(Function entry) {
    BySquare<decltype(entry(A1))> table{};
    for (Square square = A1; square <= H8; ++square) table[square] = entry(square);
    return table;
}
