// The opening's concerns: castling, and men that stand in each other's way.
#pragma once

#include "search/eval/masks.h"
#include "search/eval/parameters.h"

constexpr Score development_rook_blocked = 12;

// What has become of the rights that the side had at the root.
inline Score CastlingPenalty(const SearchBlock& block, int ply, Colour side) {
    const int at_root = block.status[ROOT_PLY].castle[side];
    const int now = block.status[ply].castle[side];
    if (at_root <= 0 || now < 0) return 0;
    const int urgency = block.position.men(Opponent(side), QUEEN) ? 3 : 1;
    if (now == at_root) return urgency * development_not_castled;
    return urgency * development_losing_castle / (now == NO_CASTLING ? 1 : 2);
}

// From the side's view. Inlined, since every evaluation asks it for both sides.
template <Colour Side>
[[gnu::always_inline]] inline PhaseScore ScoreDevelopment(const SearchBlock& block, int ply) {
    const Position& position = block.position;
    const auto at = [](Square square) { return RelativeMask(Side, square); };
    const Bitboard knights = position.men(Side, KNIGHT);
    Score penalty = CastlingPenalty(block, ply, Side);

    // In a queen's pawn opening, the c-pawn must be free to advance.
    if ((position.men(Side, PAWN) & (at(C2) | at(D4) | at(E4))) == (at(C2) | at(D4)) &&
        ((knights | position.men(Side, BISHOP)) & at(C3))) {
        penalty += development_thematic;
    }
    // Knights seldom stay at home for long, so the rooks are seldom asked about.
    if (const Bitboard blockers = knights & (at(B1) | at(G1))) {
        const Bitboard corner_rooks = position.men(Side, ROOK) & (at(A1) | at(H1));
        penalty += development_rook_blocked * Count(Beside(corner_rooks) & blockers);
    }
    return {-penalty, 0};
}
