// The terms of knights, bishops, rooks and queens, each from its side's view. On the way they
// measure how close the pieces are to the enemy king. Each is inlined where it is called, since a
// call would cost as much as the smaller ones do.
#pragma once

#include "board/attacks.h"
#include "search/eval/masks.h"
#include "search/eval/parameters.h"

// One side's attack on the other's king.
struct KingAttack {
    KingAttack(const Position& position, Colour side)
        : target(position.king_square(Opponent(side))),
          dangerous((position.men(side, QUEEN) && position.units(side) > 13) ||
                    (position.count(side, ROOK) > 1 && position.units(side) > 15)) {}

    // A slider that bears on the squares around the king is as good as next to it.
    int DistanceOf(Square piece, Bitboard attacks = 0) const {
        return attacks & king_attacks[target] ? 1 : king_distance[target][piece];
    }

    Square target;
    bool dangerous;   // enough pieces are left to mate with; otherwise the tropism means nothing
    int tropism = 0;  // the closer the pieces, the higher
};

namespace pieces_detail {

using MobilityClasses = std::array<Bitboard, std::tuple_size_v<MobilityWeights>>;

constexpr MobilityClasses mobility_rings = {Inside(0) ^ Inside(1), Inside(1) ^ Inside(2),
                                            Inside(2) ^ Inside(3), Inside(3)};

// A rook's squares are weighed by their files: the a- and h-file by the first weight, the b- and
// g-file by the second, and so on. So the squares along its rank are weighed at once, by the byte
// of the rank, and those along its file by the one weight of the file.
inline ByFile<Score> rook_file_weight;
inline std::array<Score, 1 << 8> rook_rank_weight;

// A bishop's squares are weighed by their rings. The rings nest, so the weights are summed in
// steps: the outer ring's weight over all of its squares, then what each ring further in weighs
// more than the one around it, over the squares at least that far in.
inline MobilityWeights bishop_weight_steps;

// A knight's squares are weighed by their rings. Its own men take few of them, so their weights are
// taken off what all of its squares weigh.
inline BySquare<Score> knight_square_weight;
inline BySquare<Score> knight_all_squares_weight;

// The mobility of an average piece, which scores nothing.
constexpr Score knight_mobility_base = 16;
constexpr Score bishop_mobility_base = 10;
constexpr int ROOK_ENDGAME_SQUARES = 6;
constexpr Score ROOK_ENDGAME_WEIGHT = 3;

// clang-format off
// By a rook's weighted squares, from 1 up. The first few matter most.
inline constexpr std::array<Score, 48> rook_mobility_curve = {
    -27, -23, -21, -19, -15, -10,  -9,  -8,  -7,  -6,  -5,  -4,  -3,  -2,  -1,   0,
      1,   2,   3,   4,   5,   6,   7,   8,   9,  10,  11,  12,  13,  14,  15,  16,
     17,  18,  19,  20,  21,  22,  23,  24,  25,  26,  27,  28,  29,  30,  31,  32,
};

// The bishop's a7 and h7 are marked: there an enemy pawn may shut its way back.
inline constexpr SquareTable bishop_outpost = MakeSquareTable({
     0, 0, 0, 0, 0, 0, 0,  0,
    -1, 0, 0, 0, 0, 0, 0, -1,
     0, 0, 1, 1, 1, 1, 0,  0,
     0, 1, 3, 3, 3, 3, 1,  0,
     0, 3, 5, 5, 5, 5, 3,  0,
     0, 1, 2, 2, 2, 2, 1,  0,
     0, 0, 0, 0, 0, 0, 0,  0,
     0, 0, 0, 0, 0, 0, 0,  0,
});
// clang-format on

// By the king's square: the corner into which it shuts a rook, if that is its first rank.
inline constexpr auto squares_shut_in = TableOverSquares([](Square king) -> Bitboard {
    if (Contains(files_fgh, king)) return Ray(king, {1, 0});
    return Contains(files_abc, king) ? Ray(king, {-1, 0}) : 0;
});

inline int BishopMobility(Bitboard moves) {
    const MobilityWeights& steps = bishop_weight_steps;
    return Count(moves) * steps[0] + Count(moves & Inside(1)) * steps[1] +
           Count(moves & Inside(2)) * steps[2] + Count(moves & Inside(3)) * steps[3];
}

inline int RookMobility(Square rook, Bitboard moves) {
    const int file = FileOf(rook);
    const int on_file = Count(moves & FileMask(file)) - 1;  // the rook's own square is on the rank
    return rook_file_weight[file] * on_file + rook_rank_weight[moves >> 8 * RankOf(rook) & 0xFF];
}

inline int KnightMobility(Square knight, Bitboard own) {
    int weighted = knight_all_squares_weight[knight];
    for (const Square taken : SquaresOf(knight_attacks[knight] & own)) {
        weighted -= knight_square_weight[taken];
    }
    return weighted;
}

// A slider's own square counts among its moves. Its reach takes in the first man on each ray.
template <Colour Side>
Bitboard SliderMoves(const Position& position, Square from, Bitboard reach) {
    return (reach & ~position.men(Side)) | SquareMask(from);
}

// A square that no enemy pawn can ever attack is worth more if a pawn defends it, and more again if
// no minor piece can be given for the one that stands there.
template <Colour Side>
Score ScoreOutpost(const Position& position, Square square, Score value) {
    constexpr Colour Them = Opponent(Side);
    if (outpost_mask[Them][square] & position.men(Them, PAWN)) return 0;
    if (!(pawn_attacks[Them][square] & position.men(Side, PAWN))) return value;
    const Bitboard challengers =
        position.men(Them, KNIGHT) | (position.men(Them, BISHOP) & SquaresOfSameColour(square));
    return value + value / 2 + (challengers ? 0 : value);
}

}  // namespace pieces_detail

// Must run before the first evaluation, and again when the knights', bishops' or rooks' weights
// change.
inline void BuildMobilityTables() {
    using namespace pieces_detail;
    for (std::size_t ring = 0; ring < bishop_mobility.size(); ++ring) {
        bishop_weight_steps[ring] = bishop_mobility[ring] - (ring ? bishop_mobility[ring - 1] : 0);
    }
    for (Square square = A1; square <= H8; ++square) {
        for (std::size_t ring = 0; ring < mobility_rings.size(); ++ring) {
            if (Contains(mobility_rings[ring], square)) {
                knight_square_weight[square] = knight_mobility[ring];
            }
        }
    }
    for (Square knight = A1; knight <= H8; ++knight) {
        knight_all_squares_weight[knight] = 0;
        for (const Square target : SquaresOf(knight_attacks[knight])) {
            knight_all_squares_weight[knight] += knight_square_weight[target];
        }
    }
    for (int file = FILE_A; file <= FILE_H; ++file) {
        rook_file_weight[file] = rook_mobility[std::min(file, FILE_H - file)];
    }
    for (std::size_t rank = 0; rank < rook_rank_weight.size(); ++rank) {
        rook_rank_weight[rank] = 0;
        for (const int file : SquaresOf(rank)) rook_rank_weight[rank] += rook_file_weight[file];
    }
}

template <Colour Side>
[[gnu::always_inline]] inline PhaseScore ScoreKnights(const Position& position,
                                                      KingAttack& attack) {
    using namespace pieces_detail;
    PhaseScore score{};
    for (const Square knight : SquaresOf(position.men(Side, KNIGHT))) {
        score += knight_pst(Side, knight) +
                 InBothPhases(KnightMobility(knight, position.men(Side)) - knight_mobility_base);
        if (const Score outpost = knight_outpost[Side][knight]) {
            score += InBothPhases(ScoreOutpost<Side>(position, knight, outpost));
        }
        attack.tropism += knight_king_tropism[attack.DistanceOf(knight)];
    }
    return score;
}

template <Colour Side>
[[gnu::always_inline]] inline PhaseScore ScoreBishops(const Position& position,
                                                      KingAttack& attack) {
    using namespace pieces_detail;
    constexpr Colour Them = Opponent(Side);
    const Bitboard bishops = position.men(Side, BISHOP);
    const Bitboard pawns = position.men(PAWN);
    PhaseScore score{};
    if (MoreThanOne(bishops)) score += bishop_pair;
    if ((pawns & files_abc) && (pawns & files_fgh)) score += bishop_wing_pawns * Count(bishops);

    const Bitboard occupied = position.occupied();
    const Bitboard queens = position.men(Side, QUEEN);
    for (const Square bishop : SquaresOf(bishops)) {
        const Bitboard reach = BishopAttacks(bishop, occupied);
        const Bitboard moves = SliderMoves<Side>(position, bishop, reach);
        score +=
            bishop_pst(Side, bishop) + InBothPhases(BishopMobility(moves) - bishop_mobility_base);
        const Score outpost = bishop_outpost[Side][bishop];
        if (outpost > 0) score += InBothPhases(ScoreOutpost<Side>(position, bishop, outpost));
        // A pawn on the square behind it, b6 or g6, shuts its way back.
        if (outpost < 0 && (pawn_attacks[Them][bishop] & position.men(Them, PAWN))) {
            score -= InBothPhases(bishop_trapped);
        }
        if (!attack.dangerous) continue;
        // Seen through its own queen, which changes the rays only where it is the first man on one.
        const Bitboard xray = reach & queens ? BishopAttacks(bishop, occupied ^ queens) : reach;
        const int distance = attack.DistanceOf(bishop, xray);
        attack.tropism += bishop_king_tropism[distance];
    }
    return score;
}

template <Colour Side>
[[gnu::always_inline]] inline PhaseScore ScoreRooks(const Position& position,
                                                    const PawnHashEntry& pawns,
                                                    KingAttack& attack) {
    using namespace pieces_detail;
    const Bitboard rooks = position.men(Side, ROOK);
    const Bitboard unblocked = rooks & ~SquaresOnFiles(pawns.pawn_files[Side]);
    const Bitboard enemy_files = SquaresOnFiles(pawns.pawn_files[Opponent(Side)]);
    const Bitboard trap =
        squares_shut_in[position.king_square(Side)] & RelativeRankMask(Side, RANK_1);
    // Each of these is rare, so a test costs less than a product with a count that is mostly 0.
    PhaseScore score{};
    if (unblocked) {
        score += rook_open_file * Count(unblocked & ~enemy_files);
        score += rook_half_open_file * Count(unblocked & enemy_files);
    }
    if (const Bitboard on_7th = rooks & RelativeRankMask(Side, RANK_7)) {
        score += rook_on_7th * Count(on_7th);
    }
    if (const Bitboard trapped = rooks & trap) score -= InBothPhases(rook_trapped * Count(trapped));

    const Bitboard occupied = position.occupied();
    const Bitboard screens = position.straight_sliders(Side);
    for (const Square rook : SquaresOf(rooks)) {
        const Bitboard reach = RookAttacks(rook, occupied);
        const Bitboard moves = SliderMoves<Side>(position, rook, reach);
        const int weighted = RookMobility(rook, moves);
        score.mg +=
            rook_mobility_curve[std::clamp<int>(weighted, 1, rook_mobility_curve.size()) - 1];
        score.eg += ROOK_ENDGAME_WEIGHT * (Count(moves) - ROOK_ENDGAME_SQUARES);
        if (!attack.dangerous) continue;
        // Seen through its own rooks and queens, which change the rays only where one of them is
        // the first man on one.
        const Bitboard xray = reach & screens ? RookAttacks(rook, occupied ^ screens) : reach;
        attack.tropism += rook_king_tropism[attack.DistanceOf(rook, xray)];
    }
    return score;
}

template <Colour Side>
[[gnu::always_inline]] inline PhaseScore ScoreQueens(const Position& position, KingAttack& attack) {
    constexpr int NEUTRAL_STEPS = 8;
    PhaseScore score{};
    for (const Square queen : SquaresOf(position.men(Side, QUEEN))) {
        score += queen_pst(Side, queen);
        if (!attack.dangerous) continue;
        attack.tropism += queen_king_tropism[attack.DistanceOf(queen)];
        score += InBothPhases(NEUTRAL_STEPS - king_steps[attack.target][queen]);
    }
    return score;
}
