// What the engine does when the world around it fails: the GUI that dies, a disk that is full,
// files that change under it, a second engine in its directory, an output that nobody reads.

#include <gmock/gmock.h>

#include <filesystem>

#include "common/format.h"
#include "support/books.h"
#include "support/tablebase_solver.h"

using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

namespace {

std::uintmax_t SizeOf(const ScratchDirectory& directory, std::string_view name) {
    return std::filesystem::file_size(directory.Path(name));
}

}  // namespace

// Whether the engine searches for its own move or ponders, it ends with the GUI and leaves its
// files whole: the history holds the game, the log ends with a whole line and the book can be
// played.
TEST(Faults, AnEngineWhoseGuiDiesEndsByItselfAndKeepsItsFiles) {
    const ScratchDirectory directory;
    BuildBook(directory);
    const auto book_size = SizeOf(directory, "book.bin");
    {
        XboardEngine gui(directory);
        // Ten hours of sudden death: the search for the move after d4 would take ten minutes.
        gui.Exchange("new\nlevel 0 600 0\ne4");
        gui.engine().Send("d4\n.");
        gui.engine().ReadUntil("stat01: ");
        EXPECT_EQ(gui.engine().Abandon(), 0);
    }
    const std::string history = directory.Read("game.001");
    EXPECT_EQ(Occurrences(history, "\n"), 3);
    EXPECT_THAT(history, testing::StartsWith("       e4\n"));
    EXPECT_THAT(history, EndsWith("       d4\n"));
    EXPECT_THAT(directory.Read("log.001"), EndsWith("\n"));
    {
        XboardEngine gui(directory);
        // The first search takes a tenth of a second; pondering knows no limit.
        gui.Exchange("hard\npost\nmt=2\nsetboard 4k3/pppppppp/8/8/8/8/PPPPPPPP/4K3 w\nst 0.1");
        gui.engine().Send("go");
        gui.engine().ReadUntil("Hint: ");
        EXPECT_EQ(gui.engine().Abandon(), 0);
    }
    EXPECT_THAT(directory.Read("log.002"), EndsWith("\n"));
    EXPECT_EQ(SizeOf(directory, "book.bin"), book_size);
    Engine engine(directory);
    engine.Send("ponder off");
    EXPECT_THAT(ReplyToE4(engine), testing::AnyOf("e5", "c5"));
    engine.Finish();
}

// A disk that fills up in the middle of a game stops the log, which says so once; the engine plays
// on, and its game, its history and what the book learns from the game are kept. A disk that is
// full from the start leaves the game in memory and the book as it was.
TEST(Faults, AFileThatCannotBeWrittenIsReportedAndTheGameGoesOn) {
    const ScratchDirectory directory;
    BuildBook(directory);
    const std::string book = directory.Read("book.bin");

    // No file may grow beyond 256 kB, which the book is smaller than.
    const std::string filler = "echo " + std::string(4000, 'x') + "\n";
    std::string filling;
    for (int line = 0; line < 70; ++line) filling += filler;
    const std::string output =
        RunEngineAfter("ulimit -f 500", directory,
                       "sd 3\nnew\ne4\nd4\n" + filling + "Nf3\nhistory\nresult 1-0\nquit\n");
    EXPECT_EQ(Occurrences(output, "ERROR, unable to write to"), 1) << output.substr(0, 2000);
    EXPECT_THAT(output, HasSubstr("/log.001, the log of this game ends here.\n"));
    const std::string reply = WordAfter(output, "Black(3): ");
    EXPECT_FALSE(reply.empty());
    EXPECT_THAT(output, HasSubstr(Format("  3  Nf3         %-10s\n", reply)));
    EXPECT_EQ(Occurrences(directory.Read("game.001"), "\n"), 6);
    EXPECT_THAT(output, HasSubstr("Updating book database"));
    EXPECT_NE(directory.Read("book.bin"), book);
    EXPECT_EQ(directory.Read("book.bin").size(), book.size());

    const std::string learned = directory.Read("book.bin");
    const std::string full =
        RunEngineAfter("ulimit -f 0", directory, "sd 3\nnew\ne4\nd4\nhistory\nresult 0-1\nquit\n");
    EXPECT_THAT(full, HasSubstr("/log.002, the log of this game ends here.\n"));
    EXPECT_THAT(full, HasSubstr("/game.002, the game goes on without it.\n"));
    EXPECT_THAT(full, HasSubstr("  2  d4          "));
    EXPECT_THAT(full, HasSubstr("ERROR!  unable to write to "));
    EXPECT_EQ(directory.Read("book.bin"), learned);
}

// A book that is cut short while the engine has it open gives no more moves, and learning writes
// nothing into it; a table that is cut short gives no more values. The engine plays on without.
TEST(Faults, ABookOrATableThatShrinksIsPlayedWithout) {
    const ScratchDirectory directory;
    BuildBook(directory);
    const ScratchDirectory tables;
    endings::WriteTables(tables, {"kqk"}, endings::Packing::Plain);

    Engine engine(directory, {"tbpath=" + tables.path(), "cache=32K"});
    engine.Send("ponder off\nsd 6\negtb");
    EXPECT_THAT(ReplyToE4(engine), testing::AnyOf("e5", "c5"));
    for (const std::uintmax_t size : {131'200, 131'072, 1'000, 0}) {
        std::filesystem::resize_file(directory.Path("book.bin"), size);
        EXPECT_FALSE(ReplyToE4(engine).empty()) << size;
        EndGame(engine, "1-0");
        EXPECT_EQ(SizeOf(directory, "book.bin"), size);
    }

    // The tables see the mate that a search of six plies does not.
    engine.Send("setboard 8/8/8/3k4/8/8/1Q6/K7 w\ngo");
    engine.ReadUntil("mate in");
    for (const std::string_view side : {"kqk.nbw", "kqk.nbb"}) {
        std::filesystem::resize_file(tables.Path(side), 8192);
    }
    engine.Send("setboard 7k/8/8/8/8/8/8/KQ6 w\ngo\nsetboard 8/8/8/8/8/8/1q6/k6K b\ngo\negtb");
    const std::string output = engine.Finish();
    EXPECT_FALSE(WordAfter(output, "\aWhite(1): ").empty());
    EXPECT_FALSE(WordAfter(output, "\aBlack(1): ").empty());
    EXPECT_THAT(output, Not(HasSubstr("***")));
}

// Two engines in one directory learn into one book, each from its own games and while the other has
// it open, and each plays from what the other has learned.
TEST(Faults, TwoEnginesLearnIntoOneBookAtOnce) {
    const ScratchDirectory directory;
    BuildBook(directory);
    const auto book_size = SizeOf(directory, "book.bin");
    Engine first(directory);
    Engine second(directory);
    first.Send("ponder off");
    second.Send("ponder off");

    // A win with e5 of the first makes it the favourite of the second.
    int games = 0;
    while (ReplyToE4(first) != "e5") ASSERT_LT(++games, 30);
    EXPECT_THAT(ReplyToE4(second), testing::AnyOf("e5", "c5"));
    EndGame(first, "0-1");
    EXPECT_EQ(ReplyToE4(second), "e5");

    // Two losses with e5 of the second make the first turn away from it.
    games = 0;
    for (int losses = 0; losses < 2; ++games) {
        ASSERT_LT(games, 60);
        if (ReplyToE4(second) != "e5") continue;
        EndGame(second, "1-0");
        ++losses;
    }
    for (games = 0; games < 10; ++games) EXPECT_EQ(ReplyToE4(first), "c5");
    first.Finish();
    second.Finish();
    EXPECT_EQ(SizeOf(directory, "book.bin"), book_size);
}

// Without a standard output the engine plays the game that its input gives and keeps it in its
// files, and its log says why nobody hears it. No file that it opens takes the output's place.
TEST(Faults, AClosedStandardOutputSpoilsNoFile) {
    const ScratchDirectory directory;
    BuildBook(directory);
    const std::string book = directory.Read("book.bin");
    EXPECT_EQ(RunEngineAfter("exec >&-", directory, "sd 3\nnew\nlearn 0\ne4\nd4\nquit\n"), "");
    EXPECT_EQ(directory.Read("book.bin"), book);
    EXPECT_EQ(Occurrences(directory.Read("game.001"), "\n"), 4);
    const std::string log = directory.Read("log.001");
    EXPECT_EQ(Occurrences(log, "ERROR, unable to write to standard output.\n"), 1);
    EXPECT_THAT(log, HasSubstr("Black(2): "));
}
