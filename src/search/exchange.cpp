#include "search/exchange.h"

#include "board/attacks.h"

namespace {

PieceType LeastValuable(const Position& position, Colour side, Bitboard men) {
    for (const PieceType type : {PAWN, KNIGHT, BISHOP, ROOK, QUEEN}) {
        if (men & position.men(side, type)) return type;
    }
    return KING;
}

}  // namespace

Score StaticExchange(const Position& position, Move move, Colour side) {
    const Square target = move.to();
    Bitboard occupied = position.occupied();
    Bitboard spent = 0;

    // gain[n] is what the side that makes capture n has won if the exchange ends there.
    std::array<Score, 32> gain;
    int last = 0;
    gain[0] = piece_values[move.captured()];
    PieceType capturer = move.piece();
    Bitboard origin = SquareMask(move.from());
    while (true) {
        spent |= origin;
        if (capturer != KING) occupied ^= origin;  // a slider behind it joins in
        side = Opponent(side);
        const Bitboard attackers = Attackers(position, target, side, occupied) & ~spent;
        if (!attackers) break;

        ++last;
        gain[last] = piece_values[capturer] - gain[last - 1];
        capturer = LeastValuable(position, side, attackers);
        origin = SquareMask(LsbIndex(attackers & position.men(side, capturer)));
    }
    // Each side captures only if that is better than stopping.
    for (; last > 0; --last) gain[last - 1] = std::min(gain[last - 1], -gain[last]);
    return gain[0];
}
