#include "search/exchange.h"

#include "board/attacks.h"

namespace {

PieceType LeastValuable(const Position& position, Colour side, Bitboard men) {
    for (const PieceType type : {PAWN, KNIGHT, BISHOP, ROOK, QUEEN}) {
        if (men & position.men(side, type)) return type;
    }
    return KING;
}

// The pawns, knights and kings of both sides that attack the square: the attackers that no man can
// hide.
Bitboard StepAttackers(const Position& position, Square square) {
    return (pawn_attacks[BLACK][square] & position.men(WHITE, PAWN)) |
           (pawn_attacks[WHITE][square] & position.men(BLACK, PAWN)) |
           (knight_attacks[square] & position.men(KNIGHT)) |
           (king_attacks[square] & position.men(KING));
}

// The captures on a move's square that follow it, each with the least valuable man that can make
// it. Nobody asks whether a man is pinned.
class Exchange {
public:
    Exchange(const Position& position, Move move, Colour side)
        : position_(position),
          target_(move.to()),
          occupied_(position.occupied()),
          attackers_(StepAttackers(position, target_)),
          diagonal_sliders_(position.diagonal_sliders(WHITE) | position.diagonal_sliders(BLACK)),
          straight_sliders_(position.straight_sliders(WHITE) | position.straight_sliders(BLACK)),
          side_(side),
          capturer_(move.piece()),
          origin_(SquareMask(move.from())),
          gain_(piece_values[move.captured()]) {}

    // What the side that made the latest capture has won if the exchange ends there.
    Score gain() const { return gain_; }
    // What the man that made it is worth: the gain of the capture that takes it.
    Score capturer_value() const { return piece_values[capturer_]; }

    // False if the side whose turn it is has nothing left that attacks the square.
    bool NextCapture() {
        // The man that captured may have uncovered a slider behind it. Both lines are looked up
        // again every time, which costs less than a branch on where the man stood. The sliders are
        // first looked up here too, after the move's own capture: what they saw before it they
        // still see.
        attackers_ &= ~origin_;
        if (capturer_ != KING) occupied_ ^= origin_;  // a king stays in the way of what it hid
        attackers_ |= ((BishopAttacks(target_, occupied_) & diagonal_sliders_) |
                       (RookAttacks(target_, occupied_) & straight_sliders_)) &
                      occupied_;
        side_ = Opponent(side_);
        const Bitboard ours = attackers_ & position_.men(side_);
        if (!ours) return false;

        gain_ = piece_values[capturer_] - gain_;
        capturer_ = LeastValuable(position_, side_, ours);
        origin_ = SquareMask(LsbIndex(ours & position_.men(side_, capturer_)));
        return true;
    }

private:
    const Position& position_;
    const Square target_;
    Bitboard occupied_;
    Bitboard attackers_;  // of both sides, that can still capture
    const Bitboard diagonal_sliders_;
    const Bitboard straight_sliders_;
    Colour side_;         // that made the latest capture
    PieceType capturer_;  // that made it
    Bitboard origin_;     // where it came from
    Score gain_;
};

}  // namespace

Score StaticExchange(const Position& position, Move move, Colour side) {
    Exchange exchange(position, move, side);
    // gain[n] is what the side that makes capture n has won if the exchange ends there.
    std::array<Score, 32> gain;
    int last = 0;
    gain[0] = exchange.gain();
    while (exchange.NextCapture()) gain[++last] = exchange.gain();
    // Each side captures only if that is better than stopping.
    for (; last > 0; --last) gain[last - 1] = std::min(gain[last - 1], -gain[last]);
    return gain[0];
}

// The other side takes back only if that pays it, so what a side has after a capture of its own is
// the most that it can keep. The answer is known at the first capture after which we are behind or
// they are not ahead. What that capture would give is known before it is looked for: if it settles
// the answer, the answer is the same whether or not the capture can be made, and nobody looks.
bool LosesInExchange(const Position& position, Move move, Colour side) {
    Exchange exchange(position, move, side);
    bool theirs = false;  // the latest capture
    while (true) {
        const Score next_gain = exchange.capturer_value() - exchange.gain();
        if (theirs ? next_gain < 0 : next_gain <= 0) return theirs;
        if (!exchange.NextCapture()) return theirs;
        theirs = !theirs;
    }
}
