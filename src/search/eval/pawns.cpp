#include "search/eval/pawns.h"

#include "search/eval/masks.h"
#include "search/eval/parameters.h"
#include "search/eval/passed_pawns.h"

namespace {

constexpr RankTable candidate_pawn =
    MakeRankTable({0, 4, 4, 8, 16, 36, 0, 0}, {0, 9, 9, 16, 32, 48, 0, 0});

// The defects that an enemy pawn causes, by its rank as the king's side counts them.
constexpr ByRank<int> pawn_storm = {0, 0, 3, 2, 1, 0, 0, 0};

constexpr Bitboard AttackedTwice(Colour side, Bitboard pawns) {
    return ShiftForward(side, ShiftTowardsA(pawns) & ShiftTowardsH(pawns));
}

// The squares that more enemy pawns attack than the side's own defend.
template <Colour Side>
Bitboard OutnumberedSquares(Bitboard own, Bitboard enemy) {
    return (PawnAttacks(Opponent(Side), enemy) & ~PawnAttacks(Side, own)) |
           (AttackedTwice(Opponent(Side), enemy) & ~AttackedTwice(Side, own));
}

// Where the side's pawns stand or can safely walk to, short of the seventh rank.
template <Colour Side>
Bitboard ReachableSquares(Bitboard own, Bitboard enemy) {
    constexpr Bitboard seventh = RelativeRankMask(Side, RANK_7);
    const Bitboard open = ~(own | enemy | OutnumberedSquares<Side>(own, enemy) | seventh);
    Bitboard reach = own & ~seventh;
    for (int rank = RANK_2; rank < RANK_6; ++rank) reach |= ShiftForward(Side, reach) & open;
    return reach;
}

// A pawn is weak when no neighbour can come to defend it and it cannot advance to where one does.
template <Colour Side>
Bitboard WeakPawns(Bitboard own, Bitboard enemy, Bitboard reach) {
    Bitboard havens = reach & PawnAttacks(Side, own) & ~OutnumberedSquares<Side>(own, enemy);
    Bitboard behind_a_haven = 0;
    for (int rank = RANK_2; rank < RANK_6; ++rank) {
        havens = ShiftForward(Opponent(Side), havens);
        behind_a_haven |= havens;
    }
    return own & ~behind_a_haven & ~PawnAttacks(Side, reach);
}

// Can this pawn, which no enemy pawn faces, force its way past the neighbouring ones?
template <Colour Side>
bool IsCandidate(Square pawn, Bitboard own, Bitboard enemy, Bitboard reach) {
    int attackers = 1;
    int supporters = 0;
    Square at = pawn;
    while (RelativeRank(Side, at) != RANK_7 && !Contains(own | enemy, at + Forward(Side))) {
        supporters = Count(pawn_attacks[Opponent(Side)][at] & reach);
        attackers = Count(pawn_attacks[Side][at] & enemy);
        if (attackers > 0) break;
        at += Forward(Side);
    }
    return attackers <= supporters && !(passed_pawn_mask[Side][at + Forward(Side)] & enemy);
}

// A pawn that is blocked on the sixth rank breaks through when a neighbour can offer itself to the
// blocker, and no other enemy pawn is near enough to take it instead.
template <Colour Side>
bool IsHiddenPasser(Square pawn, Bitboard own, Bitboard enemy) {
    const Bitboard guards =
        enemy & (RelativeRankMask(Side, RANK_6) | RelativeRankMask(Side, RANK_7));
    for (const auto shift : {ShiftTowardsH, ShiftTowardsA}) {
        const Bitboard next_file = shift(FileMask(FileOf(pawn)));
        if ((own & next_file & RelativeRankMask(Side, RANK_5)) &&
            !(guards & (next_file | shift(next_file)))) {
            return true;
        }
    }
    return false;
}

template <Colour Side>
int ShelterDefects(int file, Bitboard own, Bitboard enemy) {
    own &= FileMask(file);
    enemy &= FileMask(file);
    if (!(own | enemy)) return king_safe_open_file[file];

    const int half_open = king_safe_half_open_file[file];
    const int storm =
        enemy ? pawn_storm[RelativeRank(Side, MostAdvancedOnFile(Opponent(Side), enemy, file))]
              : half_open / 2;
    if (!own) return storm + half_open;
    const int steps_taken =
        RelativeRank(Side, MostAdvancedOnFile(Opponent(Side), own, file)) - RANK_2;
    return storm + std::min(steps_taken, 2);
}

template <Colour Side>
void GradeShelters(Bitboard own, Bitboard enemy, PawnHashEntry& entry) {
    ByFile<int> defects;
    for (int file = FILE_A; file <= FILE_H; ++file) {
        defects[file] = ShelterDefects<Side>(file, own, enemy);
    }
    // Kept as they are, up to what a byte holds; king safety reads at most its highest grade.
    const auto around = [&](int file) {
        const int sum = defects[file - 1] + defects[file] + defects[file + 1];
        return static_cast<std::uint8_t>(std::clamp(sum, 0, UINT8_MAX));
    };
    entry.shield_qside[Side] = around(FILE_B);
    entry.shield_dfile[Side] = around(FILE_D);
    entry.shield_efile[Side] = around(FILE_E);
    entry.shield_kside[Side] = around(FILE_G);
}

}  // namespace

template <Colour Side>
PhaseScore ScorePawnStructure(const Position& position, PawnHashEntry& entry) {
    constexpr Colour Them = Opponent(Side);
    const Bitboard own = position.men(Side, PAWN);
    const Bitboard enemy = position.men(Them, PAWN);

    PhaseScore score{};
    Bitboard passed = 0;
    Bitboard doubled = 0;
    for (const Square pawn : SquaresOf(own)) {
        score += pawn_pst(Side, pawn);
        passed |= passed_pawn_mask[Side][pawn] & enemy ? 0 : SquareMask(pawn);
        doubled |= MoreThanOne(own & FileMask(FileOf(pawn))) ? SquareMask(pawn) : 0;
    }

    const Bitboard reach = ReachableSquares<Side>(own, enemy);
    const Bitboard unopposed = own & ~SquaresOnFiles(FilesOf(enemy));
    const Bitboard isolated = own & ~Beside(SquaresOnFiles(FilesOf(own)));
    const Bitboard weak = WeakPawns<Side>(own, enemy, reach) & ~isolated;
    score -= pawn_isolated * Count(isolated) + pawn_isolated / 2 * Count(isolated & unopposed);
    score -= pawn_weak * Count(weak);
    score.mg -= pawn_weak.mg / 2 * Count(weak & unopposed);
    score -= doubled_pawn * Count(doubled & ~isolated);
    score += pawn_duo * Count(own & Beside(own));

    for (const Square pawn :
         SquaresOf(unopposed & ~(passed | isolated | PawnAttacks(Them, enemy)))) {
        if (IsCandidate<Side>(pawn, own, enemy, reach)) score += candidate_pawn(Side, RankOf(pawn));
    }
    const Bitboard blocked = own & ShiftForward(Them, enemy);
    for (const Square pawn : SquaresOf(blocked & RelativeRankMask(Side, RANK_6))) {
        if (IsHiddenPasser<Side>(pawn, own, enemy)) score += hidden_passed_pawn;
    }

    entry.pawn_files[Side] = FilesOf(own);
    entry.passed[Side] = FilesOf(passed);
    GradeShelters<Side>(own, enemy, entry);
    return score;
}

template PhaseScore ScorePawnStructure<BLACK>(const Position&, PawnHashEntry&);
template PhaseScore ScorePawnStructure<WHITE>(const Position&, PawnHashEntry&);

PawnHashEntry AnalysePawns(const Position& position) {
    PawnHashEntry entry{};
    PhaseScore score =
        ScorePawnStructure<WHITE>(position, entry) - ScorePawnStructure<BLACK>(position, entry);
    // What the passed pawns are worth by the pawns alone is kept here, so that the evaluation only
    // adds what the pieces make of them.
    score += ScorePassedPawnShape<WHITE>(position, entry.passed[WHITE], entry.pawn_files[BLACK]) -
             ScorePassedPawnShape<BLACK>(position, entry.passed[BLACK], entry.pawn_files[WHITE]);
    entry.key = position.pawn_hash_key;
    entry.score_mg = score.mg;
    entry.score_eg = score.eg;
    return entry;
}
