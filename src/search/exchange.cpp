#include "search/exchange.h"

#include "board/attacks.h"

namespace {

PieceType LeastValuable(const Position& position, Colour side, Bitboard men) {
    for (const PieceType type : {PAWN, KNIGHT, BISHOP, ROOK, QUEEN}) {
        if (men & position.men(side, type)) return type;
    }
    return KING;
}

// The men of both sides that attack the square.
Bitboard AllAttackers(const Position& position, Square square, Bitboard occupied) {
    return Attackers(position, square, WHITE, occupied) |
           Attackers(position, square, BLACK, occupied);
}

}  // namespace

Score StaticExchange(const Position& position, Move move, Colour side) {
    const Square target = move.to();
    Bitboard occupied = position.occupied();
    // The men of both sides that can still capture on the target. A man that leaves a line to the
    // target can uncover a slider behind it, and only then are that line's rays looked up again.
    Bitboard attackers = AllAttackers(position, target, occupied);
    const Bitboard diagonal_sliders =
        position.diagonal_sliders(WHITE) | position.diagonal_sliders(BLACK);
    const Bitboard straight_sliders =
        position.straight_sliders(WHITE) | position.straight_sliders(BLACK);

    // gain[n] is what the side that makes capture n has won if the exchange ends there.
    std::array<Score, 32> gain;
    int last = 0;
    gain[0] = piece_values[move.captured()];
    PieceType capturer = move.piece();
    Bitboard origin = SquareMask(move.from());
    while (true) {
        attackers &= ~origin;
        if (capturer != KING) {  // a king stays in the way of what it hid
            occupied ^= origin;
            if (origin & bishop_rays[target])
                attackers |= BishopAttacks(target, occupied) & diagonal_sliders & occupied;
            else if (origin & rook_rays[target])
                attackers |= RookAttacks(target, occupied) & straight_sliders & occupied;
        }
        side = Opponent(side);
        const Bitboard ours = attackers & position.men(side);
        if (!ours) break;

        ++last;
        gain[last] = piece_values[capturer] - gain[last - 1];
        capturer = LeastValuable(position, side, ours);
        origin = SquareMask(LsbIndex(ours & position.men(side, capturer)));
    }
    // Each side captures only if that is better than stopping.
    for (; last > 0; --last) gain[last - 1] = std::min(gain[last - 1], -gain[last]);
    return gain[0];
}
