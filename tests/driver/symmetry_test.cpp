/*
 * Feeds small files of positions to EvaluationTest and checks how many it reports, what it prints
 * and which position it leaves on the board. Every test calls PrepareSearch before anything else,
 * then writes its lines to a scratch directory and passes the path on.
 */
#include "driver/tools/eval_test.h"

#include <gmock/gmock.h>

#include "board/fen.h"
#include "common/output.h"
#include "search/eval/evaluate.h"
#include "search/eval/parameters.h"
#include "support/pattern.h"
#include "support/positions.h"
#include "support/scratch_directory.h"
#include "support/search.h"

using testing::HasSubstr;

namespace {

// The line forms differ on purpose: a CRLF ending, an empty line, missing fields and trailing
// operations. Reading stops at "end", so the r3r1k1 position is the last one used.
constexpr std::string_view POSITIONS =
    "rnbqkb1r/ppp1pppp/5n2/3p4/3P4/5N2/PPP1PPPP/RNBQKB1R w KQkq - id queens-pawn\r\n"
    "\n"
    "rnbqkbnr/ppp1pppp/8/8/3pP3/8/PPPP1PPP/RNBQKBNR b KQkq e3\n"
    "8/8/8/4k3/8/8/4PK2/8 b - - bm Kd5; id \"king and pawn\";\n"
    "r3r1k1/ppqb1ppp/8/4p1NQ/8/2P5/PP3PPP/R3R1K1 b\n"
    "end\n"
    "this is not read\n";

}  // namespace

TEST(EvaluationTest, FindsTheEvaluationSymmetric) {
    PrepareSearch(STANDARD_FEN);
    const ScratchDirectory directory;
    const std::string path = directory.Write("positions", POSITIONS);
    EXPECT_EQ(EvaluationTest(path), 0);
    // The last position is left in its colour-reversed form.
    EXPECT_EQ(CurrentFen(), "r3r1k1/pp3ppp/2p5/8/4P1nq/8/PPQB1PPP/R3R1K1 w - -");
}

TEST(EvaluationTest, ReportsATableThatTreatsTheColoursDifferently) {
    PrepareSearch(STANDARD_FEN);
    display_options = SHOW_ALWAYS;
    // Only White's middlegame value for f3 changes, so Black's knights get no matching bonus. Of
    // these positions only the first has a white knight on f3, hence the single report.
    knight_pst.tables[MIDDLEGAME][WHITE][F3] += 30;
    ParametersChanged();
    const ScratchDirectory directory;
    const std::string path = directory.Write("positions", POSITIONS);
    int reported = 0;
    const std::string output = OutputOf([&] { reported = EvaluationTest(path); });
    EXPECT_EQ(reported, 1);
    EXPECT_THAT(
        output,
        HasSubstr(
            "FEN = rnbqkb1r/ppp1pppp/5n2/3p4/3P4/5N2/PPP1PPPP/RNBQKB1R w KQkq - id queens-pawn"));
    EXPECT_THAT(output, testing::ContainsRegex("id=queens-pawn  wtm=1  score=-?" DIGIT "+  -?" DIGIT
                                               "+ \\(flop\\)  -?" DIGIT "+ \\(flip\\)"));
}

// The rest of a line of more than 4095 characters is read as a line of its own, here an "end" that
// keeps the last line from being read.
TEST(EvaluationTest, ALongLineIsReadInPieces) {
    PrepareSearch(STANDARD_FEN);
    const ScratchDirectory directory;
    const std::string first = "8/8/8/4k3/8/8/4PK2/8 b - - ";
    EvaluationTest(directory.Write("first", first + "\n"));
    const std::string after_first = CurrentFen();
    // The prefix has 27 characters and 4068 fillers bring it to 4095, so "end" starts the next
    // piece. Were it lost, the standard position would be left on the board instead.
    const std::string path =
        directory.Write("positions", first + std::string(4095 - first.size(), 'x') + "end\n" +
                                         std::string(STANDARD_FEN) + "\n");
    EXPECT_EQ(EvaluationTest(path), 0);
    EXPECT_EQ(CurrentFen(), after_first);
}
