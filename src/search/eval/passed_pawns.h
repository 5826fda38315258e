// What a passed pawn is worth, by the pawns alone and once the pieces and the kings are taken into
// account. Of two passed pawns on a file only the front one counts.
#pragma once

#include "board/attacks.h"
#include "search/eval/masks.h"
#include "search/eval/parameters.h"

inline constexpr ByRank<int> passed_connected_weight = {0, 0, 0, 2, 6, 12, 20, 0};
inline constexpr ByRank<int> passed_king_weight = {0, 0, 0, 2, 6, 15, 24, 0};

// The files beside a pawn, from one rank behind it to one rank ahead.
inline constexpr auto connected_mask =
    TableOverSquares([](Square pawn) { return king_attacks[pawn] & ~FileMask(FileOf(pawn)); });

// Is a passed pawn at least two files beyond all enemy pawns? It will lure their king away.
constexpr bool HasOutsidePasser(FileSet passed, FileSet enemy) {
    if (!passed || !enemy) return passed != 0;
    return LsbIndex(passed) < LsbIndex(enemy) - 1 || MsbIndex(passed) > MsbIndex(enemy) + 1;
}

// From the side's view: the terms that the pawns alone decide. The pawn hash table keeps them with
// the structure.
template <Colour Side>
PhaseScore ScorePassedPawnShape(const Position& position, FileSet passed, FileSet enemy_files) {
    const Bitboard own = position.men(Side, PAWN);
    PhaseScore score{};
    for (const int file : SquaresOf(passed)) {
        const Square pawn = MostAdvancedOnFile(Side, own, file);
        score += passed_pawn(Side, RankOf(pawn));
        if (connected_mask[pawn] & own) {
            score += connected_passed_pawn * passed_connected_weight[RelativeRank(Side, pawn)];
        }
    }
    if (HasOutsidePasser(passed, enemy_files)) score += outside_passed_pawn;
    return score;
}

// From the side's view: the terms that the pieces and the kings decide, which every evaluation
// adds.
template <Colour Side>
[[gnu::always_inline]] inline PhaseScore ScorePassedPawnsAmongPieces(const Position& position,
                                                                     FileSet passed) {
    constexpr Colour Them = Opponent(Side);
    const Bitboard own = position.men(Side, PAWN);
    const Bitboard occupied = position.occupied();
    PhaseScore score{};
    for (const int file : SquaresOf(passed)) {
        const Square pawn = MostAdvancedOnFile(Side, own, file);
        const Square stop = pawn + Forward(Side);
        const int rank = RelativeRank(Side, pawn);

        // Rooks are seldom on the file behind it, so the lookup is mostly spared.
        if (file_ahead[Them][pawn] & position.men(ROOK)) {
            const Bitboard behind = RookAttacks(pawn, occupied) & file_ahead[Them][pawn];
            score += rook_behind_passed_pawn * (Count(behind & position.men(Side, ROOK)) -
                                                Count(behind & position.men(Them, ROOK)));
        }

        // An enemy man in its way blocks it for good, one of its own for a while.
        if (Contains(occupied, stop)) {
            const PhaseScore blockade = blockading_passed_pawn(Side, RankOf(pawn));
            score -= Contains(position.men(Them), stop) ? blockade : blockade / 2;
        }

        score.eg += passed_king_weight[rank] * (king_distance[position.king_square(Them)][stop] -
                                                king_distance[position.king_square(Side)][stop]);
    }
    return score;
}

// All of the side's passed pawn terms, from its view.
template <Colour Side>
PhaseScore ScorePassedPawns(const Position& position, const PawnHashEntry& pawns) {
    return ScorePassedPawnShape<Side>(position, pawns.passed[Side],
                                      pawns.pawn_files[Opponent(Side)]) +
           ScorePassedPawnsAmongPieces<Side>(position, pawns.passed[Side]);
}
