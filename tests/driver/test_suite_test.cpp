#include "driver/tools/test_suite.h"

#include <gmock/gmock.h>

#include "board/fen.h"
#include "book/open_books.h"
#include "common/input.h"
#include "common/output.h"
#include "driver/interpreter.h"
#include "search/limits.h"
#include "search/time.h"
#include "support/positions.h"
#include "support/scratch_directory.h"
#include "support/search.h"

namespace {

struct TestSuites : testing::Test {
    void SetUp() override {
        PrepareSearch(STANDARD_FEN);
        search_depth_limit = 3;
        book_file = std::make_shared<BookFile>();
        book_select_file = books_file = std::make_shared<BookFile>();
    }

    static TestResults Run(std::string_view suite) {
        const ScratchDirectory directory;
        return TestSuite(directory.Write("suite", suite));
    }

    static constexpr std::string_view MATE = "6k1/5ppp/8/8/8/8/5PPP/R5K1 w - -";
};

}  // namespace

TEST_F(TestSuites, EpdRecordsAreJudgedByTheirBestMovesOrTheMovesToAvoid) {
    const ScratchDirectory directory;
    const std::string marker = directory.Path("marker");
    const std::string suite = std::string(MATE) + " bm Ra8#; id \"back rank\";\n" +
                              std::string(MATE) + " am Ra8#;\n" + std::string(MATE) +
                              " am Kf1 Kh1; c0 \"anything else\";\n" + std::string(MATE) +
                              " bm Kf1; c0 Ra8#;\n" +  // Ra8# is no solution
                              "!touch " + marker + " w - - bm e4;\n" + "8/8/8 w - - bm e4;\n" +
                              std::string(MATE) + " no operation\n\n";
    const TestResults results = Run(suite);
    EXPECT_EQ(results, (TestResults{2, 2}));
    EXPECT_FALSE(directory.Has("marker"));
    EXPECT_EQ(book_file, nullptr);
    EXPECT_EQ(book_select_file, nullptr);
    EXPECT_EQ(books_file, nullptr);
    EXPECT_TRUE(test_solutions.empty());
    EXPECT_EQ(test_exit_count, DEFAULT_TEST_EXIT_COUNT);
}

// No line runs through the shell, nor reads more commands.
TEST_F(TestSuites, TitleFilesRunTheirCommandsAndTheLastMarkDecides) {
    const ScratchDirectory directory;
    const std::string touch = "!touch " + directory.Path("marker") + "\n";
    const std::string suite = "title easy mates\n" + touch + "input " +
                              directory.Write("other", touch) + "\nsetboard " + std::string(MATE) +
                              "\nsolution Ra8#\nsolution Kf1? Ra8!\nsolution Ra8?\n"
                              "solution Zz9\nend\nsolution Ra8#\n";
    display_options = SHOW_ALWAYS;
    TestResults results;
    const std::string output = OutputOf([&] { results = Run(suite); });
    EXPECT_EQ(results, (TestResults{2, 2}));
    EXPECT_THAT(output, testing::HasSubstr("ERROR.  shell commands are not run from a test file: " +
                                           touch));
    EXPECT_THAT(output,
                testing::HasSubstr("ERROR.  this command is not run from a test file: input "));
    EXPECT_FALSE(directory.Has("marker"));
    EXPECT_EQ(CommandFileDepth(), 0U);
}

// The rest of a line of more than 4095 characters is read as a line of its own, in both forms:
// here a record or a solution that only a cut at just that place finds.
TEST_F(TestSuites, ALongLineIsReadInPieces) {
    const std::string record = std::string(MATE) + " bm Ra8#; c0 \"";
    const std::string title = "title ";
    const std::pair<std::string, TestResults> cases[] = {
        {record + std::string(4095 - record.size(), 'x') + std::string(MATE) + " bm Kf1;\n",
         {1, 1}},
        {"title mates\nsetboard " + std::string(MATE) + "\n" + title +
             std::string(4095 - title.size(), 'x') + "solution Ra8#\n",
         {1, 0}},
    };
    for (const auto& [suite, results] : cases)
        EXPECT_EQ(Run(suite), results) << suite.substr(0, 80);
}

// What sets up the positions and the searches, and what is printed of them, runs as it always did,
// whatever its abbreviation.
TEST_F(TestSuites, PositionsAndSettingsOfTheSearchRun) {
    const std::string suite =
        "title positions and settings\n# the searches\nsd 2\nst 600\nsn 0\n"
        "personality 24 100\nd nomoves\npost\nnopost\nsetb " +
        std::string(MATE) + "\nmn 5\nsolution Ra8#\n" + std::string(MATE) +
        "\nflip\nsolution Ra1#\n" + std::string(MATE) + "\nfl\nsolution Ra1#\n";
    display_options = SHOW_ALWAYS;
    TestResults results;
    const std::string output = OutputOf([&] { results = Run(suite); });
    EXPECT_EQ(results, (TestResults{3, 0}));
    EXPECT_THAT(output, testing::Not(testing::HasSubstr("ERROR")));
    EXPECT_THAT(output, testing::HasSubstr("solution 5. Ra8#"));
    EXPECT_EQ(search_depth_limit, 2);
    EXPECT_EQ(search_time_fixed, 60000);
}

// A run ends the command file whose line started it, and the file that opened that one: the lines
// after it are not read, and the next line comes from standard input.
TEST_F(TestSuites, CommandInputReturnsToStandardInputWhenARunEnds) {
    const ScratchDirectory directory;
    const std::string suite = "title\nsetboard " + std::string(MATE) + "\nsolution Ra8#\n";
    const std::string inner =
        directory.Write("inner", "test " + directory.Write("suite", suite) + "\nsd 8\n");
    ASSERT_EQ(OpenCommandFile(directory.Write("outer", "input " + inner + "\nsd 9\n")),
              CommandFileStatus::Opened);
    for (int lines = 0; lines < 2; ++lines) {
        const std::optional<std::string> line = ReadCommandFileLine(1);
        ASSERT_TRUE(line);
        OutputOf([&] { ExecuteCommand(*line); });
    }
    EXPECT_EQ(CommandFileDepth(), 0U);
    EXPECT_EQ(ReadCommandFileLine(1), std::nullopt);
    EXPECT_EQ(search_depth_limit, 3);
}
