// A king's safety in the middlegame, and its activity in the endgame.
#pragma once

#include "search/eval/pieces.h"
#include "search/eval/trojan.h"

// The danger to a king, by the defects of its shelter and the closeness of the attackers.
inline std::array<BySafetyGrade, SAFETY_GRADES> king_safety_table;

// The two causes multiply: an open king matters little until pieces come near it.
inline void BuildKingSafetyTable() {
    constexpr Score SCALE = 180;  // the penalty for a danger that has doubled
    for (int defects = 0; defects < SAFETY_GRADES; ++defects) {
        for (int tropism = 0; tropism < SAFETY_GRADES; ++tropism) {
            const int percent = (100 + king_safety_pawn_shield[defects]) *
                                (100 + king_safety_tropism[tropism]) / 100;
            king_safety_table[defects][tropism] = (percent - 100) * SCALE / 100;
        }
    }
}

// A king that may still castle has the best shelter within its reach, though never a perfect one.
template <Colour Side>
int ShelterOf(Square king, const PlyStatus& status, const PawnHashEntry& pawns) {
    if (status.castle[Side] > 0) {
        constexpr std::uint8_t UNCASTLED_DEFECTS = 3;
        std::uint8_t best = pawns.shield_efile[Side];
        if (status.may_castle(Side, KING_SIDE)) best = std::min(best, pawns.shield_kside[Side]);
        if (status.may_castle(Side, QUEEN_SIDE)) best = std::min(best, pawns.shield_qside[Side]);
        return std::max(best, UNCASTLED_DEFECTS);
    }
    if (FileOf(king) >= FILE_F) return pawns.shield_kside[Side];
    if (FileOf(king) <= FILE_C) return pawns.shield_qside[Side];
    return FileOf(king) == FILE_E ? pawns.shield_efile[Side] : pawns.shield_dfile[Side];
}

// From the side's view. The attack is the opponent's, after all its pieces have been scored.
// Inlined like the pieces' terms.
template <Colour Side>
[[gnu::always_inline]] inline PhaseScore ScoreKings(const Position& position,
                                                    const PlyStatus& status,
                                                    const PawnHashEntry& pawns,
                                                    const KingAttack& attack) {
    const Square king = position.king_square(Side);
    const bool kingside_pawns = (position.men(PAWN) & kingside_files) != 0;
    const bool queenside_pawns = (position.men(PAWN) & queenside_files) != 0;
    PhaseScore score{};
    if (kingside_pawns) {
        score.eg = (queenside_pawns ? king_pst_normal : king_pst_kside_pawns)[Side][king];
    } else if (queenside_pawns) {
        score.eg = king_pst_qside_pawns[Side][king];
    }
    if (attack.dangerous) {
        const int tropism = std::clamp(attack.tropism, 0, SAFETY_GRADES - 1);
        const int shelter = std::min(ShelterOf<Side>(king, status, pawns), SAFETY_GRADES - 1);
        score.mg -= king_safety_table[shelter][tropism];
        if (TookTrojanHorse(position, Side)) score.mg -= king_safety_trojan_threat;
    }
    return score;
}
