// What a passed pawn is worth once the pieces and the kings are taken into account.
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

// From the side's view. Of two passed pawns on a file only the front one counts.
template <Colour Side>
PhaseScore ScorePassedPawns(const Position& position, const PawnHashEntry& pawns) {
    constexpr Colour Them = Opponent(Side);
    const Bitboard own = position.men(Side, PAWN);
    PhaseScore score{};
    for (const int file : SquaresOf(pawns.passed[Side])) {
        const Square pawn = MostAdvancedOnFile(Side, own, file);
        const Square stop = pawn + Forward(Side);
        const int rank = RelativeRank(Side, pawn);
        score += passed_pawn(Side, RankOf(pawn));

        const bool connected = (connected_mask[pawn] & own) != 0;
        score += connected_passed_pawn * (connected * passed_connected_weight[rank]);

        // Rooks are seldom on the file behind it, so the lookup is mostly spared.
        if (file_ahead[Them][pawn] & position.men(ROOK)) {
            const Bitboard behind = RookAttacks(pawn, position.occupied()) & file_ahead[Them][pawn];
            score += rook_behind_passed_pawn * (Count(behind & position.men(Side, ROOK)) -
                                                Count(behind & position.men(Them, ROOK)));
        }

        const PhaseScore blockade = blockading_passed_pawn(Side, RankOf(pawn));
        score -= blockade * Contains(position.men(Them), stop);
        score -= blockade / 2 * Contains(position.men(Side), stop);

        score.eg += passed_king_weight[rank] * (king_distance[position.king_square(Them)][stop] -
                                                king_distance[position.king_square(Side)][stop]);
    }
    if (HasOutsidePasser(pawns.passed[Side], pawns.pawn_files[Them])) score += outside_passed_pawn;
    return score;
}
