// The Zobrist keys. Books store positions by them, so they must never change.
#pragma once

#include "common/position.h"

// The nth number of a fixed, well-mixed sequence.
constexpr HashKey ZobristKey(int n) {
    HashKey key = (HashKey{0x56616E746F72} + n) * 0x9E3779B97F4A7C15;
    key = (key ^ key >> 30) * 0xBF58476D1CE4E5B9;
    key = (key ^ key >> 27) * 0x94D049BB133111EB;
    return key ^ key >> 31;
}

inline constexpr auto zobrist_piece_square = [] {
    ByColour<ByType<BySquare<HashKey>>> keys{};
    int n = 0;
    for (const Colour side : COLOURS) {
        for (const PieceType type : PIECE_TYPES) {
            const Square first = type == PAWN ? A2 : A1;
            for (Square s = first; s <= H8 - first; ++s) keys[side][type][s] = ZobristKey(n++);
        }
    }
    return keys;
}();

// Zero for NO_ENPASSANT.
inline constexpr auto zobrist_enpassant = TableOverSquares([](Square square) {
    return RankOf(square) == RANK_3 || RankOf(square) == RANK_6 ? ZobristKey(1000 + square) : 0;
});

// A position's key holds the rights that have been lost; this table has every set of them.
inline constexpr auto zobrist_castle = [] {
    ByColour<std::array<HashKey, BOTH_SIDES + 1>> keys{};
    for (const Colour side : COLOURS) {
        for (const CastlingRight wing : WINGS)
            keys[side][wing] = ZobristKey(2000 + 2 * side + wing);
        keys[side][BOTH_SIDES] = keys[side][KING_SIDE] ^ keys[side][QUEEN_SIDE];
    }
    return keys;
}();

// The key under which the hash table and the book know a position.
constexpr HashKey KeyWithSide(HashKey hash_key, Colour side_to_move) {
    return side_to_move == WHITE ? hash_key : ~hash_key;
}
