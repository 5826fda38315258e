#include <gmock/gmock.h>

#include <filesystem>

#include "support/engine.h"

using testing::ContainsRegex;
using testing::HasSubstr;

// A personality file is a command file of its own: its "exit" ends it and nothing else, neither the
// rc file that loaded it nor the lines that wait on standard input.
TEST(PersonalityFiles, RunEveryLineAndEndOnlyThemselves) {
    const ScratchDirectory directory;
    directory.Write("vantor.cpf", "personality 24 50\nexit\n");
    directory.Write("p.cpf",
                    "# a comment\r\npersonality 23 7 -> the draw score\npersonality load p\n"
                    "input other\nperft 1\nexit\nperft 5\n");
    directory.Write("other", "perft 2\nexit\nperft 5\n");
    directory.Write("vantor.rc", "personality load p\nperft 3\n");
    const std::string output = RunEngine(
        directory,
        "personality load p.cpf\nperft 4\npersonality load missing\npersonality 11 -90 110\n"
        "e4\nd5\nexd5\npersonality list\n");

    EXPECT_EQ(PerftCounts(output), "400 20 8902 400 20 197281 ");
    EXPECT_THAT(output, HasSubstr("using default personality file \"vantor.cpf\""));
    EXPECT_THAT(output, HasSubstr("ERROR.  p.cpf is being read already."));
    EXPECT_THAT(output, HasSubstr("ERROR.  Unable to open missing.cpf for reading"));
    EXPECT_THAT(output, ContainsRegex(" 23  draw score +7\n"));
    EXPECT_THAT(output, ContainsRegex(" 24  skill level setting +50\n"));
    EXPECT_THAT(output, ContainsRegex(" 11  pawn value +-90 \\(btm\\) +110 \\(wtm\\)\n"));
}

TEST(PersonalityFiles, AFailedSaveIsReported) {
    const ScratchDirectory directory;
    std::filesystem::create_symlink("/dev/full", directory.Path("full.cpf"));
    const std::string output =
        RunEngine(directory, "personality save full.cpf\npersonality save none/p\n");
    EXPECT_THAT(output, HasSubstr("saving to file \"full.cpf\"\nERROR.  Unable to write full.cpf"));
    EXPECT_THAT(output, HasSubstr("ERROR.  Unable to open none/p for writing"));
}
