/*
 * Feeds the engine a whole script of commands and checks fragments of what it prints, first with a
 * depth limit, then with no limit set. Where a script ends in history, that list shows which moves
 * the session left on the board.
 */
#include <gmock/gmock.h>

#include "support/engine.h"

using testing::HasSubstr;
using testing::Not;

TEST(Analyze, MovesAndCommandsBetweenSearchesChangeTheBoard) {
    const std::string output =
        RunEngine("depth 3\nanalyze\ne4\ntimeleft 100\nundo\nd4\nexit\nhistory\n");
    EXPECT_THAT(output, HasSubstr("Analyze Mode: type \"exit\" to terminate.\n"));
    EXPECT_THAT(output, HasSubstr("analyze.White(1): e4\n"));
    // A time report is no reason for another search.
    EXPECT_THAT(output, HasSubstr("analyze.Black(1): timeleft 100\nanalyze.Black(1): undo\n"));
    EXPECT_THAT(output, HasSubstr("analyze.White(1): d4\n"));
    EXPECT_THAT(output, HasSubstr("analyze.Black(1): exit\nanalyze complete.\n"));
    // The undo took back e4, so d4 stands as White's first move.
    EXPECT_THAT(output, HasSubstr("  1  d4          ...\n"));
}

TEST(Analyze, ASearchWithoutLimitsHearsItsInput) {
    // Even from a pipe at the console, where nothing else is read during a search.
    const std::string console = RunEngine("analyze\n.\nexit\n");
    EXPECT_THAT(console, HasSubstr("nodes:"));
    EXPECT_THAT(console, HasSubstr("analyze complete.\n"));

    const ScratchDirectory directory;
    XboardEngine gui(directory);
    const std::string output = gui.Exchange("analyze\n.\ne4\nexit\nhistory");
    EXPECT_THAT(output, HasSubstr("stat01: "));
    EXPECT_THAT(output, HasSubstr("analyze complete.\n"));
    // No console prompt may appear here; the closing message has a space after the word, so it
    // does not match.
    EXPECT_THAT(output, Not(HasSubstr("analyze.")));
    EXPECT_THAT(output, HasSubstr("  1  e4          ...\n"));
}
