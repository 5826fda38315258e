/*
 * Writes short PGN texts to a scratch file, has the interpreter run "read" or "reada" on it, and
 * compares the board, the history, the tags and the printed text with what the games say. The
 * commands work on global state, so the first fixture sets it to a new game before each test. The
 * last test, on a book fixture, checks whether a book move chosen before a reading can still be
 * taught by a win after it.
 */
#include "driver/commands/read_game.h"

#include <gmock/gmock.h>

#include "board/fen.h"
#include "book/book_fixture.h"
#include "book/learning.h"
#include "common/clocks.h"
#include "common/format.h"
#include "common/history.h"
#include "common/output.h"
#include "driver/interpreter.h"
#include "support/positions.h"
#include "support/scratch_directory.h"

using testing::HasSubstr;

namespace {

struct ReadGames : testing::Test {
    ReadGames() {
        SetUpPosition(STANDARD_FEN);
        // With this empty, a game without a FEN tag starts from the usual array; a position left
        // by an earlier test would move that start.
        initial_position.clear();
        display_options = SHOW_ALWAYS;
        root_wtm = WHITE;
    }

    // What the command prints when the file holds the text.
    std::string Read(std::string_view command, std::string_view pgn) const {
        const std::string path = directory.Write("in/game.pgn", pgn);
        return OutputOf([&] { ExecuteCommand(Format("%s %s", command, path)); });
    }

    // Each record is followed by a space, the last one too, so the expected strings end in one.
    // When Black has the first move, "pass" holds White's place.
    static std::string Moves() {
        std::string moves;
        for (int ply = 0; ply < GamePly(); ++ply) moves += ReadHistoryRecord(ply) + " ";
        return moves;
    }

    const ScratchDirectory directory;
};

constexpr std::string_view AFTER_E4_E5 = "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq -";

}  // namespace

TEST_F(ReadGames, PlayTheFirstGameFromItsOwnStartWithItsOwnTags) {
    PlayMoves("d4 d5");
    pgn_white = "Before";
    // The comment and the variation in parentheses are stepped over, and Kx9, which names no
    // square, is dropped while the e5 after it is still played. The second game leaves no trace in
    // the moves or in pgn_event.
    const std::string output = Read("read",
                                    "[Event \"Open\"]\n[EventDate \"2020.01.01\"]\n"
                                    "[White \"Alice\"]\n[WhiteTitle \"GM\"]\n[WhiteElo \"2500\"]\n"
                                    "[FEN \"4k3/8/8/8/8/8/4P3/4K3 b - - 0 1\"]\n\n"
                                    "1... Kd7 2.e4{a comment}Kc6(2...Ke6 3.e5)3.Kx9 e5 1-0\n\n"
                                    "[Event \"Second\"]\n1. d4 *\n");
    EXPECT_EQ(output,
              Format("Kd7 e4 Kc6 e5 \nNOTICE: %d moves to next time control\n", tc_moves - 2));
    EXPECT_EQ(pgn_event, "Open");
    EXPECT_EQ(pgn_white, "Alice");
    EXPECT_EQ(pgn_white_elo, "2500");
    EXPECT_EQ(CurrentFen(), "8/8/2k5/4P3/8/8/8/4K3 b - -");
    EXPECT_EQ(Moves(), "pass Kd7 e4 Kc6 e5 ");
    EXPECT_EQ(move_number, 3);
    EXPECT_EQ(root_wtm, WHITE);
}

TEST_F(ReadGames, ReadStartsFromTheGamesOwnStartAndReadaGoesOn) {
    Read("read", "1. e4 e5");
    EXPECT_EQ(CurrentFen(), AFTER_E4_E5);
    Read("reada", "2. Nf3 Nc6");
    EXPECT_EQ(Moves(), "e4 e5 Nf3 Nc6 ");
    Read("read", "1. e4 e5");
    EXPECT_EQ(Moves(), "e4 e5 ");

    // A game without a FEN tag is played from the position that the game began with, which stays,
    // so reading it again plays it again.
    const std::tuple<std::string_view, std::string_view, std::string_view, std::string_view>
        cases[] = {
            {"4k3/8/8/8/8/8/4P3/4K3 w - -", "1. e4 Kd7 2. Kf1 *", "8/3k4/8/8/4P3/8/8/5K2 b - -",
             "e4 Kd7 Kf1 "},
            {"4k3/8/8/8/8/8/4P3/4K3 b - -", "1... Kd7 2. e4 Kc6 *", "8/8/2k5/8/4P3/8/8/4K3 w - -",
             "pass Kd7 e4 Kc6 "},
        };
    for (const auto& [start, movetext, after, moves] : cases) {
        ExecuteCommand(Format("setboard %s", start));
        // The second reading could not play e4 if it went on from the end of the first, where the
        // pawn already stands on e4.
        for (int time = 0; time < 2; ++time) Read("read", movetext);
        EXPECT_EQ(CurrentFen(), after) << start;
        EXPECT_EQ(Moves(), moves) << start;
        EXPECT_EQ(initial_position, start);
    }
}

TEST_F(ReadGames, ALineOfAnyLengthIsReadWhole) {
    std::string line;
    // Each pass adds two full moves and at least 65 characters, so the line grows past 13,000. The
    // knights go out and back, which leaves the array as it was: after 400 such moves e4 e5 is
    // move 401, and the next is 402.
    for (int move = 1; move <= 200; ++move) {
        line +=
            Format("%d. Nf3 {%s} Nf6 %d. Ng1 Ng8 ", 2 * move - 1, std::string(40, 'x'), 2 * move);
    }
    Read("read", line + "e4 e5 *");
    EXPECT_EQ(move_number, 402);
    EXPECT_EQ(CurrentFen(), AFTER_E4_E5);
}

TEST_F(ReadGames, RefuseWhatCannotBeRead) {
    PlayMoves("e4 e5");
    const std::string missing = directory.Path("none.pgn");
    EXPECT_EQ(OutputOf([&] { ExecuteCommand("read " + missing); }),
              Format("file %s does not exist.\n", missing));
    EXPECT_EQ(CurrentFen(), AFTER_E4_E5);

    // A FEN tag that "setboard" refuses gives the usual array, which the game is played on.
    pgn_event = "Before";
    EXPECT_THAT(Read("reada", "[Event \"E\"]\n[FEN \"8/8/8/8/8/8/8/8 w - - 0 1\"]\n1. e4 *"),
                HasSubstr("illegal position, no white king\nillegal position, no black king\n"
                          "bad string = \"8/8/8/8/8/8/8/8\"\n"
                          "Illegal position, using normal initial chess position\ne4 \n"));
    EXPECT_EQ(CurrentFen(), "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq -");
    EXPECT_EQ(pgn_event, "E");

    thinking = true;
    EXPECT_EQ(ExecuteCommand("read x"), COMMAND_BUSY);
    thinking = false;
}

using ReadGamesWithABook = BookTest;

TEST_F(ReadGamesWithABook, TheReplacedGameTeachesTheBookNothing) {
    Build(Game("e4 e5") + Game("d4 d5"));
    const HashKey e4 = Key("e4");
    // The choice of e4 is recorded before the command and the win after it, so the win reaches the
    // record of e4 only if the reading leaves the choice in place: the value stays 0 after "read"
    // and becomes 3 after "reada".
    const auto play_and_win = [&](std::string_view command) {
        ResetBookLearning();
        last_book_choice = {e4, 2};
        LearnBook(0, 0);
        OutputOf([&] { ExecuteCommand(Format("%s %s", command, directory.Write("g.pgn", "d4"))); });
        book_learning = true;
        learn_result = LEARN_WIN;
        OutputOf(UpdateBookLearning);
    };
    play_and_win("read");
    EXPECT_EQ(Record(e4).learn_value, 0);
    play_and_win("reada");
    EXPECT_EQ(Record(e4).learn_value, 3);
}
