/*
 * Tests the personality command, which changes, saves and loads the table of evaluation terms.
 * Changes go in as typed lines, and the table is read back through eval_terms, either one row or
 * as a whole snapshot. Other tests change values while a position or a running search depends on
 * them, and check that the balance kept with the position still equals one worked out afresh. The
 * table is global, so a change stays until another command replaces it.
 */
#include "driver/commands/personality.h"

#include <gmock/gmock.h>

#include <numeric>

#include "common/format.h"

#include "board/material.h"
#include "board/setup.h"
#include "board/validate.h"
#include "driver/interpreter.h"
#include "search/eval/terms.h"
#include "search/hooks.h"
#include "search/limits.h"
#include "search/smp/threads.h"
#include "support/positions.h"
#include "support/scratch_directory.h"
#include "support/search.h"

using testing::HasSubstr;
using testing::Not;

namespace {

// Gives a copy as plain integers, so a snapshot does not move when the table is changed later.
std::vector<int> ValuesOfRow(int row) {
    const std::span<const Score> values = eval_terms[row].values;
    return {values.begin(), values.end()};
}

std::vector<std::vector<int>> AllValues() {
    std::vector<std::vector<int>> values;
    for (int row = 0; row < EVAL_TERM_ROWS; ++row) values.push_back(ValuesOfRow(row));
    return values;
}

std::string Command(const std::string& line) {
    return OutputOf([&] { ExecuteCommand(line); });
}

// Every value of a row that differs from all others, so that a value stored in the wrong place
// shows.
std::string Ramp(int row) {
    const EvalTerm& term = eval_terms[row];
    std::string line = Format("personality %d", row);
    // Counting up from the row's lowest allowed value keeps the start in range: a row of three
    // values that starts at 0 gets 0 1 2.
    for (std::size_t i = 0; i < term.values.size(); ++i)
        line += Format(" %d", term.lowest + static_cast<int>(i));
    return line;
}

bool PositionAgreesWithItself() {
    // Builds everything anew from the board and the status of the ply, then compares it with what
    // moves and changes of value have kept up step by step.
    const Position good = DerivePosition(root_block.position.board, root_block.status[GAME_PLY]);
    return root_block.position == good;
}

}  // namespace

TEST(Personality, ASavedFileLoadsBackTheSameTable) {
    SetUpPosition(STANDARD_FEN);
    const ScratchDirectory directory;
    const std::string defaults = directory.Path("defaults");
    Command("personality save " + defaults);
    const auto default_values = AllValues();

    for (const int row : {2, 6, 12, 22, 31, 33, 52, 94}) {
        Command(Ramp(row));
        std::vector<int> ramp(ValuesOfRow(row).size());
        std::iota(ramp.begin(), ramp.end(), eval_terms[row].lowest);
        EXPECT_EQ(ValuesOfRow(row), ramp) << row;
    }
    const auto changed_values = AllValues();
    // If the ramps had changed nothing, both loads below would pass without loading anything.
    ASSERT_NE(changed_values, default_values);
    const std::string changed = directory.Write("sub/dir/changed.cpf.txt", "");  // keeps its name
    EXPECT_THAT(Command("personality save " + changed), HasSubstr("saving to file"));

    // Going back to the defaults first makes sure that the next load, and not the ramps from
    // above, brings the changed values.
    Command("personality load " + defaults);  // the extension is added
    EXPECT_EQ(AllValues(), default_values);
    Command("personality load " + changed);
    EXPECT_EQ(AllValues(), changed_values);

    const std::string text = ReadWholeFile(changed);
    // The rows are stored as personality commands, the same form in which they are typed.
    EXPECT_TRUE(text.starts_with("# Vantor v23.1 QZ personality file\npersonality   1       1\n"));
    EXPECT_TRUE(text.ends_with("\nexit\n"));
    EXPECT_THAT(text, Not(HasSubstr("personality   0")));  // nor any other heading
}

TEST(Personality, AWrongRowOrValueChangesNothing) {
    SetUpPosition(STANDARD_FEN);
    const auto before = AllValues();
    // A word that is neither a known option in its full form nor a number is taken as row 0, which
    // is not defined; "save" without a file name ends there too. In the last case 15 good values
    // come before the bad one, so all must be checked before the first is stored.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"personality 0 1", "evaluation term 0 is not defined"},
        {"personality 7 1", "evaluation term 7 is not defined"},
        {"personality 256 1", "evaluation term 256 is not defined"},
        {"personality -1 1", "evaluation term -1 is not defined"},
        {"personality save", "evaluation term 0 is not defined"},
        {"personality list more", "evaluation term 0 is not defined"},
        {"personality 1", "requires exactly 1 value."},
        {"personality 1 1 1", "requires exactly 1 value."},
        {"personality 6 1 2",
         "(prune margin                          [6]) requires exactly 8 "
         "values, found 2."},
        {"personality 1 10001", "evaluation term 1 takes values from -10000 to 10000"},
        {"personality 5 9", "evaluation term 5 takes values from -10000 to 8"},
        {"personality 24 101", "evaluation term 24 takes values from 0 to 100"},
        {"personality 15 -10001 900", "takes values from -10000 to 10000"},
        {"personality 94 0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 99999", "takes values from -100"},
    };
    for (const auto& [line, message] : cases) {
        EXPECT_THAT(Command(std::string(line)), HasSubstr(message)) << line;
        // Compares the whole table, so a value that lands in another row is noticed too.
        EXPECT_EQ(AllValues(), before) << line;
    }
}

// As long as the balance that make and unmake keep follows the new values, the engine's test of
// itself passes after every move.
TEST(Personality, NewPieceValuesKeepThePositionConsistent) {
    SetUpPosition("4k3/8/8/3p4/4P3/8/r7/R3K3 w - -");
    Command("personality 11 -80 120");
    Command("personality 14 0 0");
    // Looked at before any move: the balance of the pieces already on the board has to be counted
    // again as soon as their values change.
    EXPECT_EQ(root_block.position.material, CountMaterial(root_block.position));
    // A pawn and then a rook are taken, so the balance is also updated with the new values as
    // pieces leave the board.
    PlayMoves("exd5 Kd7 Rxa2");
    EXPECT_TRUE(CheckPositionConsistency(root_block, GAME_PLY, NO_MOVE, "test"));
    EXPECT_TRUE(PositionAgreesWithItself());
}

// Input is handled with the helpers standing still, each in a block of its own; every block's
// balance must follow the new values from where it stands.
TEST(Personality, AChangeInTheMiddleOfASearchIsSafe) {
    for (const int threads : {1, 4}) {
        smp_max_threads = threads;
        PrepareSearch("r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq -");
        // Static because the two hooks capture nothing and could not reach an ordinary local
        // variable. It also keeps its value from round to round, so it is set to zero each time.
        static int changes;
        changes = 0;
        // Input is reported only until the first change, so the handler runs once in each search.
        search_hooks.input_pending = [] { return changes == 0; };
        search_hooks.handle_input = [](int) {
            ++changes;
            ExecuteCommand("personality 13 -900 900");
            ExecuteCommand(Ramp(31));
            // Ends the search right after the change; the depth of 30 only makes sure that it is
            // still running by then.
            abort_search = true;
        };
        SearchToDepth(30);
        EXPECT_EQ(changes, 1);
        EXPECT_EQ(ValuesOfRow(13), (std::vector{-900, 900}));
        EXPECT_TRUE(PositionAgreesWithItself()) << threads << " threads";
        // The hooks and helpers go before the next round, which sets its own number of threads.
        search_hooks = {};
        EndHelperThreads();
        // Without this the second round would set row 13 to the values it already had, and that
        // change would test nothing.
        Command("personality 13 -325 325");
    }
}

// The rest of a line longer than a command line is read as a line of its own: here a setting
// behind a comment, which runs only when the piece ends just before it.
TEST(Personality, ALongLineIsReadInPieces) {
    SetUpPosition(STANDARD_FEN);
    // Kept so that both rows can be put back at the end.
    const int check_extension = ValuesOfRow(1)[0];
    const int draw_score = ValuesOfRow(23)[0];
    const ScratchDirectory directory;
    // 4095 characters with the mark, exactly one piece. One character fewer and the setting behind
    // it would be swallowed by the comment; one more and an x would be left in front of it. The
    // second comment ends its line just there, and the setting on the next line must still be
    // read.
    const std::string comment = "#" + std::string(4094, 'x');
    const std::string file = directory.Write(
        "long.cpf", comment + "personality 1 7\n" + comment + "\npersonality 23 5\n");
    const std::string output = Command("personality load " + file);
    EXPECT_EQ(ValuesOfRow(1), std::vector{7});
    EXPECT_EQ(ValuesOfRow(23), std::vector{5});
    EXPECT_THAT(output, Not(HasSubstr("skipped")));
    Command(Format("personality 1 %d", check_extension));
    Command(Format("personality 23 %d", draw_score));
}
