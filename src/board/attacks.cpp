/*
 * Fills the tables from which bishop and rook attacks are read. One loop serves both kinds and
 * gives each square its own slice of a shared array.
 */
#include "board/attacks.h"

#include "board/magic_numbers.h"

namespace {

// One entry for each subset of each square's mask.
std::array<Bitboard, 5'248> bishop_attack_sets;
std::array<Bitboard, 102'400> rook_attack_sets;

// A man on the last square of a ray hides nothing.
Bitboard BlockingSquares(Square from, const std::array<Step, 4>& steps) {
    // An edge stays in the mask when the slider stands on it: a rook on a1 keeps a2 to a7 and b1
    // to g1.
    const Bitboard edges = ((FileMask(FILE_A) | FileMask(FILE_H)) & ~FileMask(FileOf(from))) |
                           ((RankMask(RANK_1) | RankMask(RANK_8)) & ~RankMask(RankOf(from)));
    return Rays(from, steps) & ~edges;
}

void FillTables(BySquare<SliderTable>& tables, const std::array<Step, 4>& steps,
                const BySquare<Bitboard>& magics, Bitboard* attack_sets) {
    for (Square from = A1; from <= H8; ++from) {
        const Bitboard mask = BlockingSquares(from, steps);
        tables[from] = {mask, magics[from], attack_sets, 64 - Count(mask)};
        attack_sets += 1 << Count(mask);

        Bitboard blockers = 0;
        do {
            // This writes through the same index that a lookup uses, so the square's entry must be
            // complete first.
            tables[from][blockers] = Rays(from, steps, blockers);
            // With mask 101 in binary, blockers runs through 000, 001, 100 and 101, then wraps to
            // zero.
            blockers = (blockers - mask) & mask;  // the next subset
        } while (blockers);
    }
}

}  // namespace

void InitMagicAttackTables() {
    FillTables(bishop_attack_table, DIAGONAL_STEPS, bishop_magic, bishop_attack_sets.data());
    FillTables(rook_attack_table, STRAIGHT_STEPS, rook_magic, rook_attack_sets.data());
}
