/*
 * Covers what surrounds a game: the state that "new" resets, the result command, the PGN tags and
 * the listing of the log. The tests type commands into the interpreter and read the globals or
 * files that these change. Settings survive "new" in two ways, and the first test depends on that
 * order: before TakeGameDefaults the current ones are kept, afterwards those it took come back.
 */
#include "driver/new_game.h"

#include <gtest/gtest.h>

#include "board/fen.h"
#include "book/learning.h"
#include "common/clocks.h"
#include "common/game.h"
#include "common/game_files.h"
#include "driver/game_control.h"
#include "driver/interpreter.h"
#include "search/hash_table.h"
#include "support/positions.h"
#include "support/scratch_directory.h"

TEST(NewGame, BeginsWithoutResultOrOfferAndWithTheSettingsOfStartUp) {
    SetUpPosition(STANDARD_FEN);
    ASSERT_TRUE(ResizeHashTable(1024));
    // "new" among the arguments comes before start-up has taken the settings, and keeps them.
    ExecuteCommand("resign 3 2");
    ExecuteCommand("new");
    EXPECT_EQ(resign_threshold, 3);

    // Takes 3 and 2 as the settings to return to, so the 6 and 4 that follow last only until the
    // next "new".
    TakeGameDefaults();
    ExecuteCommand("resign 6 4");
    PlayMoves("e4");
    // The finished game is made up by hand, so that each value checked below has something to be
    // reset from.
    pgn_result = "1-0";
    engine_draw_offer = opponent_draw_offer = true;
    ExecuteCommand("new");
    EXPECT_EQ(resign_threshold, 3);
    EXPECT_EQ(resign_count, 2);
    EXPECT_EQ(pgn_result, "*");
    EXPECT_FALSE(engine_draw_offer);
    EXPECT_FALSE(opponent_draw_offer);
    EXPECT_EQ(GamePly(), 0);
}

TEST(NewGame, AResultIsReadWithItsSlashesAndTeachesTheBook) {
    // What is learned depends on the engine's side: 1-0 is a win when it has White and a loss when
    // it has Black. An aborted game or a missing result teaches nothing.
    const std::tuple<std::string_view, bool, std::string_view, Score> cases[] = {
        {"result 1/2-1/2 {Drawn by 3-fold repetition}", true, "1/2-1/2", LEARN_DRAW},
        {"result 1-0 {White mates}", true, "1-0", LEARN_WIN},
        {"result 1-0", false, "1-0", LEARN_LOSS},
        {"result 0-1", true, "0-1", LEARN_LOSS},
        {"result * {Game aborted}", true, "*", 0},
        {"result", true, "*", 0},
    };
    for (const auto& [line, engine_white, result, learned] : cases) {
        // Both are cleared so that no case can pass on what the line before it left.
        pgn_result = "*";
        learn_result = 0;
        engine_side = engine_white ? WHITE : BLACK;
        ExecuteCommand(line);
        EXPECT_EQ(pgn_result, result) << line;
        EXPECT_EQ(learn_result, learned) << line;
    }
}

TEST(GameTags, NamesKeepTheirWordsAndNumbersTakeOne) {
    ExecuteCommand("pgn Event Blitz 5/0 in Graz");
    ExecuteCommand("pgn White Ann=Lee");
    ExecuteCommand("pgn WhiteElo 2100 or so");
    ExecuteCommand("pgn Annotator me");
    ExecuteCommand("pgn Black");
    // A name is put together word by word with a space after each, hence the one at the end.
    // Slashes and equals signs do not split it.
    EXPECT_EQ(pgn_event, "Blitz 5/0 in Graz ");
    EXPECT_EQ(pgn_white, "Ann=Lee ");
    EXPECT_EQ(pgn_white_elo, "2100");
    // "pgn Black" without a value leaves the name that was there.
    EXPECT_EQ(pgn_black, "Vantor 23.1 QZ");
}

// The log is read 127 characters at a time, and each piece of a longer line counts as a line.
TEST(LogListing, CountsTheLinesOfTheLogInPieces) {
    const ScratchDirectory directory;
    const std::string saved_name = log_file_name;
    const std::string a(127, 'a');
    const std::string b(127, 'b');
    // Two lines in the file make four pieces: "first", 127 times a, 127 times b, and the rest with
    // c. "+3" therefore starts in the middle of the long line, and "+9" asks for more than there
    // is and gets everything. The carriage return comes out as a space.
    log_file_name = directory.Write("log.001", "first\n" + a + b + "c\r\n");
    const std::pair<std::string, std::string> cases[] = {
        {"+3", a + "\n" + b + "\nc \n"},
        {"+9", "first\n" + a + "\n" + b + "\nc \n"},
        {"+0", ""},
    };
    for (const auto& [count, tail] : cases) {
        ExecuteCommand("log " + count + " " + directory.Path("tail"));
        EXPECT_EQ(directory.Read("tail"), tail) << count;
    }
    // The name is global, and the scratch directory goes away with this test.
    log_file_name = saved_name;
}
