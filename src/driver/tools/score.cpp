/*
 * Prints the evaluation of the root block's position as a table, with a line for each group of
 * terms and the shares of White and Black side by side. The evaluation itself runs first and gives
 * the total; then the pawns are analysed once and both sides' groups are scored into one table.
 * The kings come last, since each needs the attack gathered while the other side's pieces were
 * scored. Shares are held from White's view, so a group's total is a plain sum.
 */
#include "driver/tools/score.h"

#include "common/formatters.h"
#include "common/game.h"
#include "common/output.h"
#include "search/eval/development.h"
#include "search/eval/evaluate.h"
#include "search/eval/kings.h"
#include "search/eval/material.h"
#include "search/eval/passed_pawns.h"
#include "search/eval/pawn_race.h"
#include "search/eval/pawns.h"
#include "search/iterate.h"

namespace {

// The values index both the labels and the shares, so a new group goes before GROUPS and its label
// to the same place below. A forgotten label would still compile and print as an empty one.
enum Group { PAWNS, PASSED_PAWNS, KNIGHTS, BISHOPS, ROOKS, QUEENS, KINGS, DEVELOPMENT, GROUPS };

constexpr std::array<std::string_view, GROUPS> labels = {
    "pawns..........", "passed pawns...", "knights........", "bishops........",
    "rooks..........", "queens.........", "kings..........", "development....",
};

// What each group adds for each side, from White's view.
using Shares = std::array<ByColour<PhaseScore>, GROUPS>;

std::string Wide(Score score) {
    return FormatScoreWide(score, WHITE);
}

// All but the king, whose safety depends on the attack that the other side's pieces make.
template <Colour Side>
KingAttack ScoreSide(const SearchBlock& block, const PawnHashEntry& pawns, Shares& shares) {
    const Position& position = block.position;
    const auto share = [&](Group group, PhaseScore score) {
        // Black's terms change sign here, so that PrintGroup can add the two shares: 30 for White
        // and -20 for Black make 10.
        shares[group][Side] = score * ColourSign(Side);
    };
    // The structure score gets an entry of its own to work on; the terms below read the finished
    // one passed in.
    PawnHashEntry structure{};
    share(PAWNS, ScorePawnStructure<Side>(position, structure));
    // Without passed pawns the share keeps the zero that ScoreGroups gave it.
    if (pawns.passed[Side]) share(PASSED_PAWNS, ScorePassedPawns<Side>(position, pawns));
    // One attack goes through the scoring of all four kinds of piece and is then handed back for
    // the king's score.
    KingAttack attack(position, Side);
    share(KNIGHTS, ScoreKnights<Side>(position, attack));
    share(BISHOPS, ScoreBishops<Side>(position, attack));
    share(ROOKS, ScoreRooks<Side>(position, pawns, attack));
    share(QUEENS, ScoreQueens<Side>(position, attack));
    share(DEVELOPMENT, ScoreDevelopment<Side>(block, ROOT_PLY));
    return attack;
}

Shares ScoreGroups(const SearchBlock& block, const PawnHashEntry& pawns) {
    Shares shares{};
    const KingAttack on_black_king = ScoreSide<WHITE>(block, pawns, shares);
    const KingAttack on_white_king = ScoreSide<BLACK>(block, pawns, shares);
    const PlyStatus& status = block.status[ROOT_PLY];
    // Both calls of ScoreSide must be over by now: White's king is scored against the attack of
    // Black's pieces, and the reverse.
    shares[KINGS][WHITE] = ScoreKings<WHITE>(block.position, status, pawns, on_white_king);
    shares[KINGS][BLACK] = ScoreKings<BLACK>(block.position, status, pawns, on_black_king) * -1;
    return shares;
}

void PrintGroup(std::string_view label, const Position& position,
                const ByColour<PhaseScore>& share) {
    const Score white = Blend(share[WHITE], position);
    const Score black = Blend(share[BLACK], position);
    PrintMasked(SHOW_GENERAL, "%s%s  | %s %s %s  | %s %s %s  |\n", label, Wide(white + black),
                Wide(white), Wide(share[WHITE].mg), Wide(share[WHITE].eg), Wide(black),
                Wide(share[BLACK].mg), Wide(share[BLACK].eg));
}

}  // namespace

// The lines leave out the lazy cut-off and the scaling towards a draw, so they need not add up to
// the total, which is the evaluation itself.
void PrintScoreBreakdown() {
    SearchBlock& block = root_block;
    const Position& position = block.position;
    PrintMasked(
        SHOW_GENERAL,
        "note: scores are for the white side\n"
        "                        +-----------white----------+-----------black----------+\n");
    PrintMasked(SHOW_GENERAL,
                "material.......%s  |    comp     mg      eg   |    comp     mg      eg   |\n",
                Wide(ScoreMaterial(position, wtm).mg));

    root_wtm = Opponent(wtm);
    // The evaluation and the group scores look at the root ply, so it takes over the status of the
    // game position first.
    block.status[ROOT_PLY] = block.status[GAME_PLY];
    CheckTrojanPattern(block);
    // The evaluation speaks for the side to move: -25 with Black to move becomes 25 for White.
    const Score total = ColourSign(wtm) * EvaluatePosition(block, ROOT_PLY, wtm, -99999, 99999);

    const PawnHashEntry pawns = AnalysePawns(position);
    const Shares shares = ScoreGroups(block, pawns);
    for (int group = 0; group < GROUPS; ++group) PrintGroup(labels[group], position, shares[group]);

    const bool race =
        RacesAgainstKing(position, pawns, WHITE) || RacesAgainstKing(position, pawns, BLACK);
    PrintMasked(SHOW_GENERAL,
                "pawn races.....%s  +--------------------------+--------------------------+\n",
                Wide(race ? ScorePawnRace(position, pawns, wtm) : 0));
    PrintMasked(SHOW_GENERAL, "total..........%s\n", Wide(total));
}
