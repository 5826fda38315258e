#include "driver/game_control.h"

#include <utility>

#include "board/legality.h"
#include "book/learning.h"
#include "common/clocks.h"
#include "common/game.h"
#include "common/output.h"
#include "platform/process.h"
#include "search/eval/evaluate.h"
#include "search/eval/masks.h"
#include "search/eval/parameters.h"

namespace {

enum class Decision { None, Resign, OfferDraw };

bool HasPawns(const Position& position) {
    return position.men(PAWN) != 0;
}

// Two knights cannot force mate, but the side that has them may still win if the other has a pawn
// or a piece to get in its own king's way, so a claim is made only when that side is ahead.
bool HasTwoKnightsAndIsAhead(const Position& position, Colour side) {
    return position.units(side) == 2 * piece_units[KNIGHT] && position.count(side, BISHOP) == 0 &&
           position.material_for(side) > 0;
}

// Less than a rook on each side, or two knights against little.
bool MaterialLooksInsufficient(const Position& position) {
    if (HasPawns(position)) return false;
    const int white = position.units(WHITE);
    const int black = position.units(BLACK);
    const auto light = [](int units) { return units < piece_units[ROOK]; };
    const auto at_most_two_minors = [&](int units) {
        return light(units) || units == 2 * piece_units[KNIGHT];
    };
    if (light(white) && light(black)) return true;
    return at_most_two_minors(white) && at_most_two_minors(black) &&
           (HasTwoKnightsAndIsAhead(position, WHITE) || HasTwoKnightsAndIsAhead(position, BLACK));
}

// No sequence of moves can end in mate: bare kings, a single minor piece, or bishops that all stand
// on squares of one colour.
bool NoMateIsPossible(const Position& position) {
    if (position.occupied() != (position.men(KING) | position.men(KNIGHT) | position.men(BISHOP))) {
        return false;
    }
    const Bitboard bishops = position.men(BISHOP);
    const int minors = position.minors(WHITE) + position.minors(BLACK);
    return minors <= 1 || (position.men(KNIGHT) == 0 &&
                           ((bishops & dark_squares) == 0 || (bishops & ~dark_squares) == 0));
}

int Repetitions(const SearchBlock& block, Colour side) {
    const auto& keys = block.rep_list[side];
    return static_cast<int>(
        std::count(keys.begin(), keys.begin() + block.rep_index[side], block.position.hash_key));
}

// Neither a resignation nor an offer makes sense when the opponent is about to lose on time.
bool OpponentHasTimeToPlayOn() {
    return tc_increment > 200 || tc_time_remaining[Opponent(root_wtm)] >= 3000;
}

// Two minor pieces each, where neither side has the two knights that a claim would accept.
bool IsBareMinorPieceDraw(const Position& position, Score value) {
    constexpr int TWO_MINORS = 2 * piece_units[KNIGHT];
    return !HasPawns(position) && position.units(WHITE) == TWO_MINORS &&
           position.units(BLACK) == TWO_MINORS && !HasTwoKnightsAndIsAhead(position, WHITE) &&
           !HasTwoKnightsAndIsAhead(position, BLACK) && value == draw_score[wtm];
}

bool CountsTowardsResigning(Score value) {
    constexpr Score MATED_SOON = MatedAt(15);  // a mate that lies beyond is not sure enough
    return resign_threshold != 0 &&
           (value < MATED_SOON || (value < -100 * resign_threshold && value > -MATE_BOUND));
}

bool LooksDrawn(Score value) {
    return std::abs(std::abs(value) - std::abs(draw_score[wtm])) < 2 && moves_out_of_book > 3;
}

Decision Decide(Score value) {
    Decision decision =
        IsBareMinorPieceDraw(root_block.position, value) ? Decision::OfferDraw : Decision::None;
    if (!OpponentHasTimeToPlayOn()) return decision;

    resign_counter = CountsTowardsResigning(value) ? resign_counter + 1 : 0;
    if (resign_counter != 0 && resign_counter == resign_count) decision = Decision::Resign;
    draw_counter = LooksDrawn(value) ? draw_counter + 1 : 0;
    if (draw_counter != 0 && draw_counter == draw_count) {
        draw_counter = 0;
        decision = Decision::OfferDraw;
    }
    return decision;
}

void Resign() {
    learn_result = LEARN_LOSS;
    UpdateBookLearning();
    if (xboard_mode) PrintMasked(SHOW_ALWAYS, "resign\n");
    SoundAlarm();
    Say("Resign");
    if (engine_side == WHITE) {
        AnnounceResult("0-1", "White resigns");
    } else {
        AnnounceResult("1-0", "Black resigns");
    }
}

void OfferDraw() {
    engine_draw_offer = true;
    if (xboard_mode) return PrintMasked(SHOW_ALWAYS, "offer draw\n");
    PrintMasked(SHOW_GENERAL, "\nI offer a draw.\n\n");
    SoundAlarm();
    Say("Drawoffer");
}

}  // namespace

Mobility MateOrStalemate(Colour side) {
    if (!LegalMoves(root_block, GAME_PLY, side).empty()) return Mobility::CanMove;
    return InCheck(root_block.position, side) ? Mobility::Checkmated : Mobility::Stalemated;
}

void ResignDrawDecision(Score value) {
    const Decision decision = Decide(value);
    engine_draw_offer = false;
    if (decision == Decision::Resign) Resign();
    if (decision == Decision::OfferDraw && offer_draws) OfferDraw();
}

void AnswerDrawOffer(Score value) {
    if (!std::exchange(opponent_draw_offer, false)) return;
    constexpr Score ONLY_WHEN_LOST = -300;
    const Score limit = move_number < 40 || !accept_draws ? ONLY_WHEN_LOST : draw_score_setting;
    const bool accepted =
        value <= limit && (tc_increment != 0 || tc_time_remaining[Opponent(wtm)] >= 1000);
    if (accepted && xboard_mode) {
        PrintMasked(SHOW_ALWAYS, "offer draw\n");
    } else if (accepted) {
        PrintMasked(SHOW_GENERAL, "Draw accepted.\n");
        SoundAlarm();
        Say("Drawaccept");
        AnnounceResult("1/2-1/2", "Draw agreed");
    } else if (!xboard_mode) {
        PrintMasked(SHOW_ALWAYS, "Draw declined.\n");
    }
}

void ClaimDraws(Claimant after) {
    if (MateOrStalemate(wtm) != Mobility::CanMove) return;
    const std::string_view when = after == Claimant::Engine ? " after my move" : "";
    const auto claim = [&](std::string_view rule, std::string_view result) {
        PrintMasked(SHOW_GENERAL, "I claim a draw %s%s.\n", rule, when);
        if (xboard_mode) PrintMasked(SHOW_ALWAYS, "1/2-1/2 {%s}\n", result);
    };
    const Position& position = root_block.position;
    if (root_block.status[GAME_PLY].reversible >= FIFTY_MOVES) {
        claim("by the 50 move rule", "Drawn by 50-move rule");
    } else if (Repetitions(root_block, wtm) == 2) {
        claim("by 3-fold repetition", "Drawn by 3-fold repetition");
    }
    if (!MaterialLooksInsufficient(position)) return;
    PrintMasked(SHOW_GENERAL, "I claim a draw due to insufficient material%s.\n", when);
    // A GUI scores a claim as a loss when a mate could still be played, so that is only an offer.
    if (!xboard_mode) return;
    if (NoMateIsPossible(position)) {
        PrintMasked(SHOW_ALWAYS, "1/2-1/2 {Insufficient material}\n");
    } else {
        PrintMasked(SHOW_ALWAYS, "offer draw\n");
    }
}

void AnnounceResult(std::string_view result, std::string_view reason) {
    PrintMasked(SHOW_ALWAYS, "%s {%s}\n", result, reason);
    pgn_result = result;
}

void AnnounceMate(Colour winner) {
    if (winner == WHITE) {
        AnnounceResult("1-0", "White mates");
    } else {
        AnnounceResult("0-1", "Black mates");
    }
}

void AnnounceStalemate() {
    AnnounceResult("1/2-1/2", "stalemate");
}

void SoundAlarm() {
    // A GUI would take the character for the start of the next line.
    if (alarm_character != 0 && !xboard_mode) Print("%c", alarm_character);
}

void Say(std::string_view words) {
    if (speech) Speak(words);
}
