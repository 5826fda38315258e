/*
 * Types the book, bookw and learn commands into the interpreter and checks the reply, the settings
 * they change and the records in the book file. The fixture's Command captures what a line prints
 * and keeps the interpreter's verdict in result. Tests that need a book build one from small
 * made-up games, then look positions up by the moves that lead to them.
 */
#include "driver/commands/book.h"

#include "book/book_fixture.h"
#include "book/learning.h"
#include "book/settings.h"
#include "common/output.h"
#include "common/scoped_value.h"
#include "driver/interpreter.h"

using testing::HasSubstr;

namespace {

// Output is switched on here because the tests compare replies; a test that wants another level
// sets display_options itself.
struct BookCommands : BookTest {
    BookCommands() { display_options = SHOW_ALWAYS; }

    // Returns what the line printed and leaves the interpreter's verdict in result, which the next
    // call overwrites.
    static std::string Command(const std::string& line) {
        return OutputOf([&] { result = ExecuteCommand(line); });
    }

    // Static because Command is, so it outlives a single test; read it only after a Command of the
    // same test.
    static inline CommandResult result = NOT_A_COMMAND;
};

}  // namespace

TEST_F(BookCommands, OptionsSetHowMovesAreChosen) {
    const auto usage = [](std::string_view form) { return Format("usage:  book %s\n", form); };
    // The lines run in order on the same settings, and the checks after the loop see what all of
    // them left behind. A line answered with its usage is still COMMAND_DONE and must not disturb
    // a value set earlier.
    const std::pair<std::string, std::string> cases[] = {
        {"book width 3", "choose from 3 best moves.\n"},
        {"book trigger 7",
         "search book moves if the most popular was not played\n"
         "at least 7 times.\n"},
        {"book random 0", "play best book line after search.\n"},
        {"book mask accept !", ""},
        {"book mask reject =", ""},
        {"book width", usage("width <n>")},
        {"book trigger", usage("trigger <n>")},
        {"book random", usage("random <n>")},
        {"book mask", usage("mask accept|reject value")},
        {"book mask take !", usage("mask accept|reject value")},
        {"book widths 2", usage("[option] [filename] [maxply] [minplay]")},
        {"book", usage("[option] [filename] [maxply] [minplay]")},
        {"bookw freq 0.5", ""},
        {"bookw eval", ""},
        {"bookw lean 7", ""},
    };
    for (const auto& [line, reply] : cases) {
        EXPECT_EQ(Command(line), reply) << line;
        EXPECT_EQ(result, COMMAND_DONE) << line;
    }
    // Still 3 after "book width" without a number and the misspelt "book widths 2".
    EXPECT_EQ(book_width, 3);
    EXPECT_EQ(book_search_trigger, 7);
    EXPECT_FALSE(book_random);
    // Each mark is accepted or rejected, never both.
    EXPECT_EQ(book_accept_mask, GOOD_MOVE);
    EXPECT_EQ(book_reject_mask, EQUAL_MOVE);
    EXPECT_EQ(book_weight_freq, 0.5);
    // "bookw eval" without a number sets the weight to 0.
    EXPECT_EQ(book_weight_eval, 0);
    // "lean" is enough to name the learning weight, and 7 is brought down to 1.
    EXPECT_EQ(book_weight_learn, 1);
    EXPECT_EQ(Command("bookw"),
              "frequency (freq)..............0.50\n"
              "static evaluation (eval)......0.00\n"
              "learning (learn)..............1.00\n");

    EXPECT_EQ(Command("book random 2"), "valid options are 0-1.\n");
    EXPECT_TRUE(book_random);
    Command("boo width 1");  // the command is "book" in full
    EXPECT_EQ(book_width, 3);
}

TEST_F(BookCommands, CreateNamesTheBookAndItsFilters) {
    // Seven games: three with e4 e5 Nf3 won by White, three with e4 c5 won by Black, and one with
    // d4 d5.
    directory.Write("games/a.pgn",
                    Game("e4 e5 Nf3", "1-0", 3) + Game("e4 c5", "0-1", 3) + Game("d4 d5", "0-1"));
    // The games hold 17 moves. Maxply 2 drops the three Nf3 and leaves 14, which make five
    // positions. Minplay 2 drops d4 and d4 d5, each played once. The 60% filter drops e4 e5, which
    // Black lost every time. That leaves e4, with three wins against three losses, and e4 c5.
    EXPECT_THAT(Command("book create games/a.pgn 2 2 60"),
                HasSubstr("parsed 14 moves (7 games).\nfound 0 errors during parsing.\n"
                          "discarded 3 moves (maxply=2).\n"
                          "discarded 2 moves (minplayed=2).\n"
                          "discarded 1 moves (win/lose=60.0%).\n"
                          "book contains 2 unique positions.\n"));
    EXPECT_EQ(Record(Key("e4")).played_count, 6);
    EXPECT_EQ(Record(Key("e4 c5")).played_count, 3);

    // Any other name ends in ".bin", and a selection book holds no counts.
    Command("openings create games/a.pgn 1");
    ASSERT_TRUE(directory.Has("openings.bin"));
    EXPECT_EQ(Record(Key("e4")).played_count, 0);
    // Without maxply the command must stop at its usage, before a file is made.
    EXPECT_EQ(Command("x.bin create games/a.pgn"),
              "usage:  <binfile> create <pgn-filename> maxply [minplay] [win/lose %]\n");
    EXPECT_FALSE(directory.Has("x.bin"));

    // Holds only to the end of the test, so that later commands do not find a search running.
    const ScopedValue busy(thinking, true);
    EXPECT_EQ(Command("book create games/a.pgn 9"), "");
    // The refusal prints nothing; only the verdict tells it from a command that was done.
    EXPECT_EQ(result, COMMAND_BUSY);
}

TEST_F(BookCommands, OffAndOnForgetTheGamesBookMoves) {
    Build(Game("e4"));
    // Set by hand, since no book move is played here; it stands for what the game has taken from
    // the book so far.
    last_book_choice = {Key("e4"), 2};
    EXPECT_EQ(Command("book off"), "book file disabled.\n");
    EXPECT_FALSE(book_file);
    EXPECT_FALSE(last_book_choice);

    EXPECT_EQ(Command("book on"), "book file enabled.\n");
    ASSERT_TRUE(book_file);
    // The count from Build shows that the file was opened again, not started empty.
    EXPECT_EQ(Record(Key("e4")).played_count, 1);
    last_book_choice = {Key("e4"), 2};
    EXPECT_EQ(Command("book on"), "");  // a book in use stays, and so does what it taught
    EXPECT_TRUE(last_book_choice);
}

TEST_F(BookCommands, LearnSwitchesOrClears) {
    Build(Game("e4 e5"));
    last_book_choice = {Key("e4"), 2};
    LearnBook(0, 0);
    learn_result = LEARN_WIN;
    UpdateBookLearning();
    // There must be a learned value first, or the zero at the end would prove nothing about
    // clearing.
    ASSERT_EQ(Record(Key("e4")).learn_value, 3);

    display_options = SHOW_GENERAL;
    EXPECT_EQ(Command("learn 0"), "book learning disabled\n");
    EXPECT_FALSE(book_learning);
    // The command may be shortened to one letter.
    EXPECT_EQ(Command("l 1"), "book learning enabled\n");
    EXPECT_TRUE(book_learning);
    // With two arguments or none the line is ignored without a word: learning stays on although
    // the first argument is 0.
    EXPECT_EQ(Command("learn 0 1") + Command("learn"), "");
    EXPECT_TRUE(book_learning);

    Command("learn cl");
    EXPECT_EQ(Record(Key("e4")).learn_value, 0);
}
