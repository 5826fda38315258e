#include <gmock/gmock.h>

#include <algorithm>
#ifdef _WIN32
#include <windows.h>
#endif

#include "common/format.h"
#include "common/text.h"
#include "support/engine.h"
#include "support/tablebase_solver.h"

using namespace endings;
using testing::HasSubstr;
using testing::Not;

namespace {

// A position of the table with the longest win for White to move, and its plies to mate.
std::pair<std::string, int> LongestWin(std::string_view name) {
    std::pair<std::string, int> longest{"", 0};
    ForEachPosition(TableNamed(name), 0, [&](const Ending& ending) {
        const auto plies = PliesToMate(ending);
        if (plies && *plies % 2 == 1 && *plies > longest.second) longest = {Fen(ending), *plies};
    });
    return longest;
}

std::vector<std::string> Arguments(const ScratchDirectory& tables) {
    return {"tbpath=" + tables.path()};
}

// The engine plays both sides, each move in a search of its own, until the game is over.
int PliesToTheEnd(XboardEngine& gui, const std::string& fen) {
    gui.Exchange("new\nforce\nsetboard " + fen + "\nsd 12");
    for (int plies = 0; plies < 200; ++plies) {
        const std::string output = gui.Exchange("go");
        if (output.find("mates}") != output.npos) return plies + 1;
        if (output.find("move ") == output.npos) return -plies;
    }
    return -1;
}

}  // namespace

// From the longest wins: through a promotion into another table, and from compressed files.
TEST(Tablebases, TheEngineMatesInExactlyTheTablesDistance) {
    const ScratchDirectory directory;
    const ScratchDirectory tables;
    WriteTables(tables, {"kqk", "kpk"}, Packing::Plain);
    WriteTables(tables, {"krk"}, Packing::Compressed);
    XboardEngine gui(directory, Arguments(tables));
    gui.Exchange("easy\negtb");
    for (const auto& [name, moves] : {std::pair{"kqk", 10}, {"krk", 16}, {"kpk", 28}}) {
        const auto [fen, plies] = LongestWin(name);
        ASSERT_EQ(plies, 2 * moves - 1) << name;
        EXPECT_EQ(PliesToTheEnd(gui, fen), plies) << name << ": " << fen;
    }
}

TEST(Tablebases, TheLineOfBestMovesEndsInMate) {
    const ScratchDirectory directory;
    const ScratchDirectory tables;
    WriteTables(tables, {"kqk"}, Packing::Plain);
    const auto [fen, plies] = LongestWin("kqk");
    const std::string output =
        RunEngine(directory, "egtb\nsetboard " + fen + "\negtb\n", Arguments(tables));
    const std::size_t begin = output.rfind("1. ");
    const std::string line = output.substr(begin, output.find("White(", begin) - begin);
    EXPECT_THAT(line, HasSubstr("#\n"));
    int moves = 0;
    for (const std::string& word : TokenizeLine(line, " \n")) {
        if (std::isalpha(static_cast<unsigned char>(word[0]))) ++moves;
    }
    EXPECT_EQ(moves, plies) << line;
    EXPECT_THAT(line, HasSubstr("!"));  // a move that alone keeps the distance
}

// The line has nothing to show where no table can hold the position, however many men it has.
TEST(Tablebases, TheLineIsEmptyOutsideTheTables) {
    const ScratchDirectory directory;
    const ScratchDirectory tables;
    WriteTables(tables, {"kqk"}, Packing::Plain);
    const std::string output = RunEngine(
        directory,
        "egtb\negtb\nsetboard 8/8/8/8/8/8/QQQQ4/k1K5 b\negtb\nsetboard 8/8/8/8/8/8/Q7/k1K5 "
        "w KQ\negtb\nnew\negtb\necho done\n",
        Arguments(tables));
    EXPECT_THAT(output, Not(HasSubstr("1.")));
}

TEST(Tablebases, WithoutFilesNothingIsStartedAndALaterEgtbLooksAgain) {
    const ScratchDirectory directory;
    const ScratchDirectory tables;
    const std::string empty = RunEngine(directory, "egtb\negtb\n", Arguments(tables));
    EXPECT_EQ(Occurrences(empty, "0 piece tablebase files found\n"), 2);
    EXPECT_THAT(empty, HasSubstr("EGTB access enabled\nusing tbpath=" + tables.path() + "\n"));

    WriteTables(tables, {"kqk", "krk"}, Packing::Compressed);
    const std::string found = RunEngine(directory, "egtb\negtb\n", Arguments(tables));
    EXPECT_EQ(Occurrences(found, "EGTB access enabled"), 1);
    EXPECT_THAT(found, HasSubstr("3 piece tablebase files found\n"));
    EXPECT_THAT(found, HasSubstr("kb of RAM used for TB indices and decompression tables\n"));
}

// A drive that is not there is passed over, and the tables are found on the next one in the list.
TEST(Tablebases, AreFoundBehindADriveLetterAndNotOnAnAbsentDrive) {
#ifdef _WIN32
    const ScratchDirectory directory;
    const ScratchDirectory tables;
    WriteTables(tables, {"kqk"}, Packing::Plain);
    std::string path = tables.path();
    std::ranges::replace(path, '/', '\\');
    ASSERT_EQ(path.substr(1, 2), ":\\") << path;
    char absent = 'Z';
    while (absent > 'C' && ((GetLogicalDrives() >> (absent - 'A')) & 1) != 0) --absent;
    const std::string list = Format("tbpath=(%c:\\tables;%s)", absent, path);
    const std::string output = RunEngine(directory, "egtb\n", {list});
    EXPECT_THAT(output, HasSubstr("3 piece tablebase files found\n"));
#else
    GTEST_SKIP() << "only Windows has drive letters";
#endif
}

TEST(Tablebases, TheCacheTakesItsSizeOrTheDefault) {
    const std::string output = RunEngine("cache 4M\ncache 100000000000000000\ncache=64K\n");
    EXPECT_THAT(output, HasSubstr("EGTB cache memory =    4M bytes.\n"));
    EXPECT_THAT(output, HasSubstr("ERROR:  unable to malloc specified cache size, using default\n"
                                  "EGTB cache memory =    1M bytes.\n"));
    EXPECT_THAT(output, HasSubstr("EGTB cache memory =   64K bytes.\n"));
}

// A drawn root that the engine is ahead in is searched without the tables, for a swindle.
TEST(Tablebases, ASwindleIsTriedOnlyInSwindleMode) {
    const ScratchDirectory directory;
    const ScratchDirectory tables;
    WriteTables(tables, {"kbk"}, Packing::Plain);
    const std::string search = "setboard 8/8/4k3/8/8/8/8/B3K3 w\nsd 6\ngo\n";
    const std::string swindle = RunEngine(directory, "egtb\n" + search, Arguments(tables));
    EXPECT_THAT(swindle, HasSubstr("Drawn at root, trying for swindle.\n"));
    EXPECT_THAT(swindle, HasSubstr("EGTBprobes=0  hits=0"));

    const std::string plain =
        RunEngine(directory, "egtb\nswindle off\n" + search, Arguments(tables));
    EXPECT_THAT(plain, Not(HasSubstr("trying for swindle")));
    EXPECT_THAT(plain, Not(HasSubstr("EGTBprobes=0 ")));
}

// Tables that contradict each other: every move of the root's mate in one leads to a draw.
TEST(Tablebases, ScreeningLeavesAMoveWhenTheTablesDisagree) {
    const ScratchDirectory directory;
    const ScratchDirectory tables;
    const TbDescriptor& kqk = TableNamed("kqk");
    tables.Write("kqk.nbw", std::string(kqk.entries[0], '\x7E'));
    tables.Write("kqk.nbb", std::string(kqk.entries[1], '\0'));
    XboardEngine gui(directory, Arguments(tables));
    gui.Exchange("easy\negtb\nnew\nforce\nsetboard 8/8/8/3k4/8/8/1Q6/4K3 w\nsd 6");
    const std::string output = gui.Exchange("go");
    EXPECT_THAT(output, HasSubstr("move "));
    EXPECT_THAT(output, Not(HasSubstr("no moves")));
}

// "egtb <n>" limits the men of the positions looked up, to 5 at the most.
TEST(Tablebases, ANumberLimitsTheMenLookedUp) {
    const ScratchDirectory directory;
    const ScratchDirectory tables;
    WriteTables(tables, {"kqk"}, Packing::Plain);
    const std::string search = "setboard 8/8/8/3k4/8/8/1Q6/4K3 w\nsd 5\ngo\n";
    const std::string output =
        RunEngine(directory, "egtb\negtb 2\n" + search + "egtb 9\n" + search, Arguments(tables));
    ASSERT_EQ(Occurrences(output, "EGTBprobes="), 2) << output;
    // Only the bare kings are looked up at first, and no table holds them.
    const std::size_t second = output.rfind("EGTBprobes=");
    EXPECT_THAT(output.substr(0, second), HasSubstr("hits=0\n"));
    EXPECT_THAT(output.substr(second), Not(HasSubstr("hits=0\n")));
}

// The program that writes the tables says what was wrong, and checks its directory before it
// solves anything: the missing directory of a table that takes a while is found at once.
TEST(Tablebases, WriteTablesRefusesWhatItCannotDo) {
    const ScratchDirectory directory;
    const std::string missing = directory.Path("missing");
    const std::string file = directory.Write("file", "");
    struct Case {
        std::vector<std::string> arguments;
        std::string said;
        int exit_code;
    };
    for (const auto& [arguments, said, exit_code] : {
             Case{{directory.path()},
                  "usage:  write_tables <directory> <table>...\ntables, in either case:\n  kpk knk",
                  1},
             Case{{directory.path(), "kxk"},
                  "no table of three or four men is named kxk\nusage:",
                  1},
             Case{{directory.path(), "kqkqr"}, "named kqkqr\nusage:", 1},
             Case{{missing, "krkp"}, "there is no directory " + missing + "\n", 1},
             Case{{file, "krkp"}, "can't write into " + file + "\n", 1},
             Case{{directory.path(), "KQK", "krk"}, "", 0},
         }) {
        std::vector<std::string> command = arguments;
        command.insert(command.begin(), VANTOR_WRITE_TABLES);
        ChildProcess child = StartChild(command, directory.path());
        child.input.reset();
        std::string output;
        while (const auto line = ReadWholeLine(child.output.get())) output += *line + "\n";
        EXPECT_EQ(WaitForChild(child), exit_code) << output;
        EXPECT_THAT(output, HasSubstr(said));
    }
    EXPECT_TRUE(directory.Has("kqk.nbw.emd") && directory.Has("kqk.nbb.emd"));
    EXPECT_FALSE(directory.Has("write_tables.trial"));
}
