#include "driver/tools/test_suite.h"

#include <gmock/gmock.h>

#include "board/fen.h"
#include "book/open_books.h"
#include "common/input.h"
#include "common/output.h"
#include "search/limits.h"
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

// None of the commands runs through the shell, and a file that one of them opens closes with the
// suite before a line of it is read.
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
