// Who attacks what. A slider's attacks are looked up by the men that stand in its way.
#pragma once

#include "board/geometry.h"
#include "common/position.h"

// Where the processor has a fast instruction to gather bits, it takes the place of the
// multiplication.
#if defined(__BMI2__) && defined(__x86_64__) && !defined(__znver1__) && !defined(__znver2__)
#define VANTOR_GATHER_BITS
#endif

// The attacks of one kind of slider from one square.
struct SliderTable {
    Bitboard mask;  // the squares on which a man can shorten one of its rays
    Bitboard magic;
    Bitboard* attacks;
    int shift;

    Bitboard& operator[](Bitboard occupied) const {
#ifdef VANTOR_GATHER_BITS
        return attacks[__builtin_ia32_pext_di(occupied, mask)];
#else
        return attacks[(occupied & mask) * magic >> shift];
#endif
    }
};

alignas(32) inline BySquare<SliderTable> bishop_attack_table;
alignas(32) inline BySquare<SliderTable> rook_attack_table;

// Must run before the first lookup.
void InitMagicAttackTables();

// Each ray includes the first man on it, of either colour.
inline Bitboard BishopAttacks(Square from, Bitboard occupied) {
    return bishop_attack_table[from][occupied];
}
inline Bitboard RookAttacks(Square from, Bitboard occupied) {
    return rook_attack_table[from][occupied];
}
inline Bitboard QueenAttacks(Square from, Bitboard occupied) {
    return BishopAttacks(from, occupied) | RookAttacks(from, occupied);
}

template <PieceType Piece>
Bitboard PieceAttacks(Square from, Bitboard occupied) {
    static_assert(Piece != PAWN);
    if constexpr (Piece == KNIGHT) return knight_attacks[from];
    if constexpr (Piece == BISHOP) return BishopAttacks(from, occupied);
    if constexpr (Piece == ROOK) return RookAttacks(from, occupied);
    if constexpr (Piece == QUEEN) return QueenAttacks(from, occupied);
    return king_attacks[from];
}

// The side's bishops, rooks and queens that attack a square if the board is occupied as given.
inline Bitboard SliderAttackers(const Position& position, Square square, Colour side,
                                Bitboard occupied) {
    return (BishopAttacks(square, occupied) & position.diagonal_sliders(side)) |
           (RookAttacks(square, occupied) & position.straight_sliders(side));
}

// The side's pawns and knights that attack a square.
inline Bitboard LeaperAttackers(const Position& position, Square square, Colour side) {
    return (pawn_attacks[Opponent(side)][square] & position.men(side, PAWN)) |
           (knight_attacks[square] & position.men(side, KNIGHT));
}

// The side's men that attack a square if the board is occupied as given. Every man is asked: on
// today's processors that costs less than a branch that might spare a lookup.
inline Bitboard Attackers(const Position& position, Square square, Colour side, Bitboard occupied) {
    return LeaperAttackers(position, square, side) |
           SliderAttackers(position, square, side, occupied) |
           (king_attacks[square] & position.men(side, KING));
}

inline bool SquareAttacked(const Position& position, Square square, Colour side) {
    return Attackers(position, square, side, position.occupied()) != 0;
}

inline bool InCheck(const Position& position, Colour side) {
    return SquareAttacked(position, position.king_square(side), Opponent(side));
}

// The men, of either colour, that stand alone between a square and one of the sliders.
inline Bitboard SoleBlockers(Square square, Bitboard sliders, Bitboard occupied) {
    Bitboard blockers = 0;
    for (const Square slider : SquaresOf(sliders)) {
        const Bitboard between = obstructed[square][slider] & occupied;
        if (!MoreThanOne(between)) blockers |= between;
    }
    return blockers;
}

// The side's men that shield their king from an enemy slider.
inline Bitboard PinnedToKing(const Position& position, Colour side) {
    const Square king = position.king_square(side);
    const Bitboard sliders = (bishop_rays[king] & position.diagonal_sliders(Opponent(side))) |
                             (rook_rays[king] & position.straight_sliders(Opponent(side)));
    return SoleBlockers(king, sliders, position.occupied()) & position.men(side);
}
