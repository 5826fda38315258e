#include <gmock/gmock.h>

#include "support/engine.h"

using testing::HasSubstr;
using testing::Not;

TEST(Input, NoLineIsLostOrJoined) {
    const ScratchDirectory directory;
    directory.Write("sub/outer", "perft 1\r\ninput sub/inner\ninput sub/../sub/outer\nperft 3");
    directory.Write("sub/inner", "perft 2\nexit\nperft 5\n");
    const std::string output =
        RunEngine(directory, "input sub/outer\nperft 5" + std::string(9000, ' ') + "\nperft 4");
    EXPECT_EQ(PerftCounts(output), "20 400 8902 197281 ");
    EXPECT_THAT(output, HasSubstr("is being read already"));
    EXPECT_THAT(output, HasSubstr("longer than 4095 characters"));
}

// "exit" in a file ends the file, and at the console it drops the lines typed ahead.
TEST(Input, ExitAtTheConsoleDropsTheLinesTypedAhead) {
    const ScratchDirectory directory;
    directory.Write("file", "perft 1\nexit\nperft 5\n");
    EXPECT_EQ(PerftCounts(RunEngine(directory, "input file\nperft 2\nexit\nperft 3\n")), "20 400 ");
}

// Where the system cannot be asked whether standard input holds a line, as for a file on Windows,
// a thread reads it once it is polled, and what that thread has read has arrived as well. The
// analysis polls for its "exit", which brings the rest of the file.
TEST(Input, ExitAtTheConsoleDropsWhatTheInputThreadHasRead) {
    const ScratchDirectory directory;
    // As long as a line may be, it fills the first read.
    std::string analyze = "analyze";
    analyze.resize(4095, ' ');
    directory.Write("commands", analyze + "\nexit\nperft 1\nexit\nperft 2\nperft 3\n");
    EXPECT_EQ(PerftCounts(RunEngineOnFile(directory, "commands")), "20 ");
}

TEST(Input, ArgumentsAndRcLinesRunOnceAndInOrder) {
    const ScratchDirectory directory;
    directory.Write("catalog.path", "perft 3\n");
    directory.Write("vantor.rc", "perft 2 path\nlog +1\nnonsense\n# a comment\nexit\nperft 5\n");
    const std::string output =
        RunEngine(directory, "perft 4\n", {"perft=1", "c", "input catalog.path", "rubbish"});
    EXPECT_EQ(PerftCounts(output), "20 400 8902 197281 ");
    EXPECT_THAT(output, HasSubstr("ERROR \"rubbish\" is unknown command-line option"));
    EXPECT_THAT(output, HasSubstr("ERROR \"nonsense\" is unknown rc-file option"));
    EXPECT_THAT(output, Not(HasSubstr("\"c\"")));
    // Before the files are open there is no log to list.
    EXPECT_THAT(output, Not(HasSubstr("unable to read")));
}

TEST(Input, PositionsAreSetByCommandOrByABareFen) {
    const std::string output = RunEngine(
        "setb 4k/5ppp/////PPP/3K/ w\nperft 1\n7k/8/8/8/8/8/8/K7 b\nperft 1\nperft "
        "65\nKh6\nq\nperft 1\n");
    EXPECT_EQ(PerftCounts(output), "10 3 ");
    EXPECT_THAT(output, HasSubstr("Black(1): Illegal move: Kh6"));
}
