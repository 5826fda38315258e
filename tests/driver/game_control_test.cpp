/*
 * Checks the decisions that end a game: mate and stalemate, claims of a draw, resigning, and
 * offering or answering a draw. Each test sets a position and the globals that the decision reads,
 * such as clocks, counters and offers, then calls it and compares the printed text and the flags
 * left behind. Several decisions count searches from one call to the next, so the number and order
 * of calls matter as much as the score passed in.
 */
#include "driver/game_control.h"

#include <gmock/gmock.h>

#include "board/fen.h"
#include "common/clocks.h"
#include "common/game.h"
#include "common/output.h"
#include "search/eval/evaluate.h"
#include "search/eval/parameters.h"
#include "support/positions.h"

using testing::HasSubstr;
using testing::Not;

namespace {

// The engine is to move in the position, and searches for that side.
void EngineToMove(std::string_view fen) {
    // Has to come first, as it sets the side to move from which everything below is taken.
    SetUpPosition(fen);
    root_wtm = wtm;
    engine_side = wtm;
    // The two sides see a draw with opposite signs, so the tests pass draw_score[wtm] for a score
    // that is exactly a draw.
    draw_score[wtm] = draw_score_setting;
    draw_score[Opponent(wtm)] = -draw_score_setting;
}

}  // namespace

TEST(GameControl, TheBoardTellsMateFromStalemate) {
    // In the second position Black's own pawns shut in the king that the rook checks. In the third
    // the king on h8 is not attacked, but the queen covers all its squares.
    const std::pair<std::string_view, Mobility> cases[] = {
        {STANDARD_FEN, Mobility::CanMove},
        {"R5k1/5ppp/8/8/8/8/8/4K3 b", Mobility::Checkmated},
        {"7k/5Q2/6K1/8/8/8/8/8 b", Mobility::Stalemated},
        {"k7/P7/1K6/8/8/8/8/8 b", Mobility::Stalemated},  // a bare king that is not in check
    };
    for (const auto& [fen, mobility] : cases) {
        SetUpPosition(fen);
        EXPECT_EQ(MateOrStalemate(wtm), mobility) << fen;
    }
}

TEST(GameControl, AGuiIsSentADrawOnlyWhereNoMateCanBePlayed) {
    xboard_mode = true;
    // After the move; the console's claim goes with every line.
    const std::tuple<std::string_view, std::string_view, std::string_view> cases[] = {
        {"8/8/8/4k3/8/8/8/4K3 w", "Kd2", "1/2-1/2 {Insufficient material}"},
        {"8/8/8/4k3/8/8/8/4KB2 w", "Be2", "1/2-1/2 {Insufficient material}"},
        {"2b5/8/8/4k3/8/8/8/4KB2 w", "Be2", "1/2-1/2 {Insufficient material}"},
        {"8/8/8/4k3/8/8/8/2b1KB2 w", "Be2", "offer draw"},  // bishops of both colours
        {"8/8/8/4k3/8/8/8/2n1KB2 w", "Be2", "offer draw"},
        {"8/8/8/4k3/8/8/8/1N2KN2 w", "Nc3", "offer draw"},  // two knights against a bare king
        {"8/8/8/4k3/8/8/n7/1N2KN2 w", "Nc3", "offer draw"},
    };
    // Each position is set one move early, because the claim is judged after a move. Bishops on c8
    // and f1 both stand on light squares and can never mate, so the result is sent. With c1 and f1
    // the colours differ, a mate can still be built, and only an offer goes out.
    for (const auto& [fen, move, line] : cases) {
        SetUpPosition(fen);
        PlayMoves(move);
        const std::string output = OutputOf([] { ClaimDraws(Claimant::Opponent); });
        EXPECT_EQ(output,
                  "I claim a draw due to insufficient material.\n" + std::string(line) + "\n")
            << fen;
    }
    // Enough to mate with, or two knights that are not ahead.
    for (const std::string_view fen : {"8/8/8/4k3/8/8/8/R3K3 w", "8/8/8/4k3/8/8/8/2B1KB2 w",
                                       "1n4n1/8/8/4k3/8/8/8/1N2KN2 w", "8/8/8/4k3/8/8/7p/4K3 w"}) {
        SetUpPosition(fen);
        PlayMoves("Kd2");
        EXPECT_EQ(OutputOf([] { ClaimDraws(Claimant::Engine); }), "") << fen;
    }
}

TEST(GameControl, ResignsAfterEnoughLostSearchesWhileTheOpponentHasTime) {
    struct Case {
        Score value;
        Centiseconds opponent_clock;
        Centiseconds increment;
        bool resigns;
    };
    // The threshold of 9 is in pawns and the scores in hundredths: -901 is lost, -900 is not yet.
    // 1'000 hundredths leave the opponent ten seconds, too little to resign against, unless an
    // increment of three seconds comes with each move.
    const Case cases[] = {
        {-901, 180'000, 0, true},
        {-900, 180'000, 0, false},
        {MatedAt(14), 180'000, 0, true},
        {MatedAt(15), 180'000, 0, false},  // too far off to be sure
        {-901, 1'000, 0, false},
        {-901, 1'000, 300, true},
    };
    for (const Case& test : cases) {
        EngineToMove("4k3/8/8/8/8/8/8/QQ2K3 b");
        resign_threshold = 9;
        resign_count = 5;
        // The count lives on between calls, so each case has to start it at zero.
        resign_counter = 0;
        pgn_result = "*";
        tc_time_remaining[WHITE] = test.opponent_clock;
        tc_increment = test.increment;
        std::string output;
        // Four lost searches must stay silent; the fifth reaches resign_count, and only then may
        // the result be printed.
        for (int search = 1; search < 5; ++search) {
            output += OutputOf([&] { ResignDrawDecision(test.value); });
        }
        EXPECT_EQ(output, "") << test.value;
        output = OutputOf([&] { ResignDrawDecision(test.value); });
        EXPECT_EQ(output == "\a1-0 {Black resigns}\n", test.resigns) << test.value << output;
        EXPECT_EQ(pgn_result, test.resigns ? "1-0" : "*");
    }
    // A search that is not lost begins the count again.
    EngineToMove("4k3/8/8/8/8/8/8/QQ2K3 b");
    tc_increment = 0;
    // The fifth search is level, so there are four lost ones before it and four after it. Eight in
    // all are more than the five needed, but never five in a row.
    for (int search = 1; search < 10; ++search) {
        const Score value = search == 5 ? 0 : -1000;
        EXPECT_EQ(OutputOf([&] { ResignDrawDecision(value); }), "") << search;
    }
}

TEST(GameControl, OffersADrawWhenNothingIsLeftToPlayFor) {
    // Two minor pieces each is a draw as soon as the search says so.
    EngineToMove("1nb1k3/8/8/8/8/8/8/1NB1K3 w");
    EXPECT_EQ(OutputOf([] { ResignDrawDecision(draw_score[wtm]); }), "\nI offer a draw.\n\n\a");
    EXPECT_TRUE(engine_draw_offer);
    // One point above the draw score is enough to say nothing and to take back the offer still
    // standing.
    EXPECT_EQ(OutputOf([] { ResignDrawDecision(draw_score[wtm] + 1); }), "");
    EXPECT_FALSE(engine_draw_offer);

    // Elsewhere only after five drawn searches out of book, and only with time to play on.
    EngineToMove("4k3/4p3/8/8/8/8/4P3/4K3 w");
    moves_out_of_book = 4;
    // These four searches have the draw score with its sign turned and still count as drawn, so
    // the next one is the fifth and makes the offer.
    for (int search = 1; search < 5; ++search) {
        EXPECT_EQ(OutputOf([] { ResignDrawDecision(-draw_score[wtm]); }), "") << search;
    }
    xboard_mode = true;
    EXPECT_EQ(OutputOf([] { ResignDrawDecision(draw_score[wtm]); }), "offer draw\n");
    // Just under thirty seconds for the opponent keeps the engine silent, even through nine drawn
    // searches.
    tc_time_remaining[BLACK] = 2'999;
    for (int search = 1; search < 10; ++search) {
        EXPECT_EQ(OutputOf([] { ResignDrawDecision(draw_score[wtm]); }), "") << search;
    }
}

TEST(GameControl, AcceptsADrawWhenItsValueSaysSo) {
    struct Case {
        int move;
        Score value;
        bool accept_draws;
        Centiseconds opponent_clock;
        bool accepted;
    };
    // At move 40 a value of 1 is accepted and 2 declined, while at move 39 even 1 is declined. A
    // clearly lost -300 is accepted before move 40 and also with accept_draws off, but not when
    // the opponent has under ten seconds left.
    const Case cases[] = {
        {40, 1, true, 180'000, true},   {40, 2, true, 180'000, false},
        {39, 1, true, 180'000, false},  {39, -300, true, 180'000, true},
        {40, 1, false, 180'000, false}, {40, -300, false, 180'000, true},
        {40, -300, true, 999, false},
    };
    for (const Case& test : cases) {
        EngineToMove("4k3/4p3/8/8/8/8/4P3/4K3 w");
        move_number = test.move;
        accept_draws = test.accept_draws;
        tc_time_remaining[BLACK] = test.opponent_clock;
        // Raised anew for each case, since the answer lowers it whether the draw is taken or not.
        opponent_draw_offer = true;
        const std::string output = OutputOf([&] { AnswerDrawOffer(test.value); });
        EXPECT_EQ(output,
                  test.accepted ? "Draw accepted.\n\a1/2-1/2 {Draw agreed}\n" : "Draw declined.\n")
            << test.move << " " << test.value;
        EXPECT_FALSE(opponent_draw_offer);
        EXPECT_EQ(OutputOf([&] { AnswerDrawOffer(test.value); }), "");  // it is answered once
    }
}
