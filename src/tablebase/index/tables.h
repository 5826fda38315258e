// What every index is looked up from: the numbers of the king pairs, of the squares on which a man
// of the side to move may stand, and of the placements that come before each king pair. The
// reference king is the king of the side to move. TbIndexTablesInit fills them once; afterwards
// any thread reads them without a lock.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "tablebase/material.h"

template <typename T>
using TbBySquare = std::array<T, 64>;

constexpr int TbFileOf(int square) {
    return square & 7;
}
constexpr int TbRankOf(int square) {
    return square >> 3;
}

// Of the long diagonal from a1 to h8: positive above it, negative below.
constexpr int TbSideOfDiagonal(int square) {
    return TbRankOf(square) - TbFileOf(square);
}

// Without pawns a position equals its reflection in that diagonal. Only the kings decide which of
// the two is numbered, so with both of them on the diagonal, both are.
constexpr bool TbNeedsReflection(int king, int other_king) {
    return TbSideOfDiagonal(TbSideOfDiagonal(king) != 0 ? king : other_king) > 0;
}

constexpr int TbTransposed(int square) {
    return TbFileOf(square) * 8 + TbRankOf(square);
}

// The ways to choose k of n, for k up to three.
constexpr std::uint32_t TbChoose(std::uint32_t n, int k) {
    switch (k) {
        case 0: return 1;
        case 1: return n;
        case 2: return n * (n - 1) / 2;
        default: return n * (n - 1) * (n - 2) / 6;
    }
}

// By reference king and other king. With pawns the reference king stands on files a-d (1806 pairs),
// without them in the triangle a1-d1-d4 (462 pairs).
inline TbBySquare<TbBySquare<std::int16_t>> tb_kk_pawns;
inline TbBySquare<TbBySquare<std::int16_t>> tb_kk_pawnless;
constexpr int TB_NO_KING_PAIR = 4000;

// The side that is not to move is not in check, so a man of the mover is not allowed where it gives
// a check that nothing could block. Pawns of the waiting side have a type without that limit.
constexpr int TB_UNRESTRICTED_PAWN = 0;
constexpr int TB_ORDINAL_TYPES = TB_QUEEN + 1;
constexpr int TB_NOT_ALLOWED = 255;

// By type, other king and square: the square's place among the allowed ones, and how many they are.
inline std::array<TbBySquare<TbBySquare<std::uint8_t>>, TB_ORDINAL_TYPES> tb_square_ordinals;
inline std::array<TbBySquare<std::uint8_t>, TB_ORDINAL_TYPES> tb_square_counts;

// By king-pair number: the placements of one kind of compact men with all the pairs numbered
// before. One more entry at the end holds the total, the size of the compact part.
using TbKingPairOffsets = std::vector<std::uint32_t>;

template <typename T>
using TbByType = std::array<T, TB_ORDINAL_TYPES>;

// Indexed by the men's ordinal types in descending order; only combinations that tables have exist.
inline TbByType<TbKingPairOffsets> tb_kk_offsets_1;
inline TbByType<TbKingPairOffsets> tb_kk_offsets_1_pawnless;
inline TbByType<TbByType<TbKingPairOffsets>> tb_kk_offsets_2;
inline TbByType<TbByType<TbKingPairOffsets>> tb_kk_offsets_2_pawnless;
inline TbByType<TbByType<TbByType<TbKingPairOffsets>>> tb_kk_offsets_3;
inline TbByType<TbByType<TbByType<TbKingPairOffsets>>> tb_kk_offsets_3_pawnless;

// Fills the tables above, the first time it is called.
void TbIndexTablesInit();

inline bool TbKingTakesAllowedSquare(int type, int king, int other_king) {
    return tb_square_ordinals[type][other_king][king] != TB_NOT_ALLOWED;
}

// The ways to place `size` like men beside the two kings.
inline std::uint32_t TbPlacements(int type, int size, int king, int other_king) {
    const int squares = tb_square_counts[type][other_king];
    return TbChoose(squares - TbKingTakesAllowedSquare(type, king, other_king), size);
}
