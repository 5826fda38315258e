#include "search/eval/evaluate.h"

#include "board/material.h"
#include "search/eval/development.h"
#include "search/eval/endgame.h"
#include "search/eval/kings.h"
#include "search/eval/material.h"
#include "search/eval/passed_pawns.h"
#include "search/eval/pawn_hash.h"
#include "search/eval/pawn_race.h"
#include "search/eval/random.h"

// In this file a score is from White's view.
namespace {

constexpr Score lazy_eval_margin = 125;
constexpr Score LAZY_MARGIN_PER_PIECE = 4;
constexpr int HOPELESS_LEAD_DIVISOR = 4;  // for the lead of a side that cannot win
constexpr int FADING_PLIES = 20;          // the last of the fifty moves

PhaseScore ScorePawns(SearchBlock& block, Colour to_move) {
    const Position& position = block.position;
    const PawnHashEntry& pawns = block.pawn_score;
    if (pawns.key != position.pawn_hash_key) ProbePawnHashTable(block);

    PhaseScore score = {pawns.score_mg, pawns.score_eg};
    // The entry's score holds what the passed pawns are worth by the pawns alone.
    if (pawns.passed[WHITE]) {
        score += ScorePassedPawnsAmongPieces<WHITE>(position, pawns.passed[WHITE]);
    }
    if (pawns.passed[BLACK]) {
        score -= ScorePassedPawnsAmongPieces<BLACK>(position, pawns.passed[BLACK]);
    }
    if (RacesAgainstKing(position, pawns, WHITE) || RacesAgainstKing(position, pawns, BLACK)) {
        score.eg += ScorePawnRace(position, pawns, to_move);
    }
    return score;
}

// From the side's view: its pieces, less what the enemy king makes of their attack.
template <Colour Side>
[[gnu::always_inline]] inline PhaseScore ScoreArmy(const SearchBlock& block, int ply,
                                                   KingAttack& attack) {
    const Position& position = block.position;
    const PhaseScore pieces =
        ScoreKnights<Side>(position, attack) + ScoreBishops<Side>(position, attack) +
        ScoreRooks<Side>(position, block.pawn_score, attack) + ScoreQueens<Side>(position, attack);
    return pieces -
           ScoreKings<Opponent(Side)>(position, block.status[ply], block.pawn_score, attack);
}

// The army is scored by one of two copies, one for an attack on the king and one for none, so
// that the pieces' loops need not ask which.
template <Colour Side>
[[gnu::always_inline]] inline PhaseScore ScoreArmy(const SearchBlock& block, int ply) {
    KingAttack attack(block.position, Side);
    if (attack.dangerous) return ScoreArmy<Side>(block, ply, attack);
    return ScoreArmy<Side>(block, ply, attack);
}

// From White's view. Out of line, so that the evaluations that stop at the lazy margin need not
// save the many registers that the pieces' loops use; one call for both sides.
[[gnu::noinline]] PhaseScore ScoreArmies(const SearchBlock& block, int ply) {
    return ScoreArmy<WHITE>(block, ply) - ScoreArmy<BLACK>(block, ply);
}

// The most that the pieces and kings are expected to change.
Score LazyMargin(const Position& position) {
    return lazy_eval_margin +
           LAZY_MARGIN_PER_PIECE * (position.majors(WHITE) + position.minors(WHITE) +
                                    position.majors(BLACK) + position.minors(BLACK));
}

// Without pawns, all that counts is whether a king can be mated.
Score EvaluatePawnless(const Position& position, Colour to_move) {
    Score score = ScoreMaterial(position, to_move).eg;
    if (position.material > 0) score += ScoreMatingNet(position, WHITE);
    if (position.material < 0) score -= ScoreMatingNet(position, BLACK);

    const auto hopeless = [&](Colour side) { return !HasWinningChances(position, side, to_move); };
    if (score > draw_score[WHITE] && hopeless(WHITE)) score /= HOPELESS_LEAD_DIVISOR;
    if (score < draw_score[WHITE] && hopeless(BLACK)) score /= HOPELESS_LEAD_DIVISOR;
    return score;
}

Score ScaleTowardsDraw(const SearchBlock& block, int ply, Colour to_move, Score score) {
    const Score draw = draw_score[WHITE];
    // Far from an ending the score stands as it is.
    if (EndingIsNear(block.position)) {
        score = ScaleForOppositeBishops(block.position, score);
        // Only the side that is ahead need be asked.
        const Colour ahead = score > draw ? WHITE : BLACK;
        if (score != draw && !HasWinningChances(block.position, ahead, to_move)) {
            score /= HOPELESS_LEAD_DIVISOR;
        }
    }
    const int plies_left = FIFTY_MOVES + 1 - block.status[ply].reversible;
    if (plies_left > FADING_PLIES) return score;
    return score * std::max(plies_left, 0) / FADING_PLIES + draw;
}

// What the skill lacks of a hundred percent is made up by noise of up to as many centipawns.
Score Blur(Score score) {
    const std::uint64_t noise = std::uint64_t{RandomNext()} * (FULL_SKILL - skill) >> 32;
    return score * skill / FULL_SKILL + static_cast<Score>(noise);
}

Score EvaluateForWhite(SearchBlock& block, int ply, Colour to_move, Score alpha, Score beta) {
    const Position& position = block.position;
    // Whole numbers are summed, so the order of the terms decides only the speed. This one, with
    // the pawns last, compiled to fewer instructions than the others tried.
    const Score margin = LazyMargin(position);
    PhaseScore sum = ScoreMaterial(position, to_move) + ScoreDevelopment<WHITE>(block, ply) -
                     ScoreDevelopment<BLACK>(block, ply);
    if (position.men(PAWN)) {
        sum += ScorePawns(block, to_move);
    } else if (std::max(position.units(WHITE), position.units(BLACK)) > piece_units[BISHOP]) {
        return EvaluatePawnless(position, to_move);
    }

    Score score = Blend(sum, position);
    const Score estimate = ColourSign(to_move) * score;
    if (estimate + margin > alpha && estimate - margin < beta) {
        score = Blend(sum + ScoreArmies(block, ply), position);
    }
    score = ScaleTowardsDraw(block, ply, to_move, score);
    return skill < FULL_SKILL ? Blur(score) : score;
}

}  // namespace

void InitEvaluation() {
    BuildKingSafetyTable();
    BuildMobilityTables();
}

void ParametersChanged() {
    BuildKingSafetyTable();
    BuildMobilityTables();
    ClearPawnHashTable();
    root_block.position.material = CountMaterial(root_block.position);
}

Score EvaluatePosition(SearchBlock& block, int ply, Colour side, Score alpha, Score beta) {
    ++block.statistics.evaluations;
    const Score score = ColourSign(side) * EvaluateForWhite(block, ply, side, alpha, beta);
    return std::clamp(score, -MATE_BOUND + 1, MATE_BOUND - 1);
}
