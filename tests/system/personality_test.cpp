#include <gmock/gmock.h>

#include <filesystem>

#include "support/engine.h"

using testing::ContainsRegex;
using testing::HasSubstr;

// A personality file is data, whoever wrote it: only its settings run, and its "exit", which ends
// the command file that loaded it, here the rc file, and leaves the lines that wait on standard
// input. Every other line is skipped and said to be, but for comments. A missing file is passed
// over.
TEST(PersonalityFiles, SetParametersAndRunNothingElse) {
    const ScratchDirectory directory;
    directory.Write("vantor.cpf", "!touch default\npersonality 24 50\nexit\n");
    directory.Write("p.cpf",
                    "# a comment\r\n\npersonality 23 7 -> the draw score\npers 1 3\n"
                    "personality load p\npersonality save q\n!touch marker\ninput other\n"
                    "perft 1\nexit\npersonality 21 33\n");
    directory.Write("other", "perft 2\n");
    directory.Write("vantor.rc", "personality load p\nperft 3\n");
    const std::string output = RunEngine(
        directory,
        "personality load p.cpf\nperft 4\npersonality load missing\npersonality 11 -90 110\n"
        "sd 2\ne4\npersonality list\n");

    EXPECT_EQ(PerftCounts(output), "197281 ");
    for (const char* file : {"default", "marker", "q.cpf"}) EXPECT_FALSE(directory.Has(file));
    EXPECT_THAT(output, HasSubstr("skipped line 1 of vantor.cpf, which sets no parameter: "
                                  "!touch default\n"));
    for (const char* line : {"5 of p.cpf, which sets no parameter: personality load p\n",
                             "6 of p.cpf, which sets no parameter: personality save q\n",
                             "7 of p.cpf, which sets no parameter: !touch marker\n",
                             "8 of p.cpf, which sets no parameter: input other\n",
                             "9 of p.cpf, which sets no parameter: perft 1\n"}) {
        EXPECT_EQ(Occurrences(output, "skipped line " + std::string(line)), 2) << line;
    }
    EXPECT_EQ(Occurrences(output, "skipped line"), 11);
    // A file that is not there changes nothing, and says no more than that it is loaded.
    EXPECT_THAT(output, HasSubstr("Loading personality file missing.cpf\nWhite(1): "));
    EXPECT_THAT(output, ContainsRegex("  1  check extension +3\n"));
    EXPECT_THAT(output, ContainsRegex(" 21  bad trade bonus/penalty +33\n"));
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
