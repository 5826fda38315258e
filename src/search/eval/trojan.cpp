/*
 * Tests whether either side's king faces one fixed set-up of men, on either wing. Each pattern is
 * written once for White and turned round for Black, and a single match is enough.
 */
#include "search/eval/trojan.h"

namespace {

// As it is set up against White.
struct Pattern {
    Square king, king_in_corner, horse, own_pawn, enemy_pawn;
};

// The second is the first mirrored from wing to wing: g becomes b and h becomes a.
constexpr Pattern PATTERNS[] = {{G1, H1, G4, H3, H5}, {B1, A1, B4, A3, A5}};

bool Matches(const Position& position, Colour side, const Pattern& pattern) {
    const Colour them = Opponent(side);
    // For Black the square is flipped by rank, so G4 is looked up as g5.
    const auto stands = [&](Colour colour, PieceType type, Square square) {
        return Contains(position.men(colour, type), RelativeSquare(side, square));
    };
    return (stands(side, KING, pattern.king) || stands(side, KING, pattern.king_in_corner)) &&
           (stands(them, KNIGHT, pattern.horse) || stands(them, BISHOP, pattern.horse)) &&
           stands(side, PAWN, pattern.own_pawn) && stands(them, PAWN, pattern.enemy_pawn) &&
           HasQueenAndRook(position, them);
}

}  // namespace

bool HasTrojanPattern(const Position& position) {
    return std::ranges::any_of(PATTERNS, [&](const Pattern& pattern) {
        return Matches(position, WHITE, pattern) || Matches(position, BLACK, pattern);
    });
}
