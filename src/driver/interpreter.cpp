/*
 * Turns a line of input into an action: the line is split into words, comments, EPD toolkit lines
 * and shell lines are dealt with first, and what is left is looked up in an ordered table of
 * commands. The row found says whether the command may run while the engine is busy and which
 * handler carries it out. The result goes back to the caller; the game loop tries a line as a move
 * when it gets NOT_A_COMMAND and starts the engine on COMMAND_SEARCH. A second entry point does
 * the same lookup but only reports the name of the row.
 */
#include "driver/interpreter.h"

#include <algorithm>
#include <variant>

#include "board/setup.h"
#include "common/game.h"
#include "common/output.h"
#include "driver/analyze.h"
#include "driver/commands/book.h"
#include "driver/commands/display.h"
#include "driver/commands/editor.h"
#include "driver/commands/epd.h"
#include "driver/commands/game.h"
#include "driver/commands/game_record.h"
#include "driver/commands/help.h"
#include "driver/commands/history.h"
#include "driver/commands/paths.h"
#include "driver/commands/personality.h"
#include "driver/commands/play_style.h"
#include "driver/commands/positions.h"
#include "driver/commands/protocol.h"
#include "driver/commands/read_game.h"
#include "driver/commands/replay.h"
#include "driver/commands/resources.h"
#include "driver/commands/script.h"
#include "driver/commands/server.h"
#include "driver/commands/tablebases.h"
#include "driver/commands/time_control.h"
#include "driver/tools/annotate.h"
#include "driver/tools/bench.h"
#include "driver/tools/eval_test.h"
#include "driver/tools/perft.h"
#include "driver/tools/score.h"
#include "driver/tools/test_suite.h"
#include "platform/process.h"

namespace {

// How a row tests a line. Exact allows no abbreviation: "undo" must be written in full, and "und"
// finds no row, so the game loop tries it as a move.
enum class Match {
    Exact,
    Prefix,  // the name or any beginning of it
    Fen,     // a word that looks like the first field of a FEN
    Second,  // the second word is the name, whatever the first
};

// Idle rows are refused with COMMAND_BUSY while the engine is busy. A handler marked Always can be
// called in the middle of a search, so it must not count on the root block holding the game
// position.
enum class Runs { Always, Idle };

// A word that the engine accepts and does nothing with.
void Ignore() {}

// A GUI's word that needs no answer; at the console the word may be a move.
CommandResult IgnoreOnlyInXboardMode() {
    // The row has already been chosen when this runs, so NOT_A_COMMAND does not send the word on
    // to later rows. At the console "ra" stops at "random" and is then tried as a move; it takes
    // "rat" to reach "rating".
    return xboard_mode ? COMMAND_DONE : NOT_A_COMMAND;
}

// A handler that returns nothing is always done.
using Handler = std::variant<void (*)(), void (*)(const CommandLine&), CommandResult (*)(),
                             CommandResult (*)(const CommandLine&)>;

struct Command {
    // Also what CommandNameOf returns. The game loop compares that with "new" and "force", so
    // renaming those rows means changing the loop too. Rows matched by Fen do not look at it.
    std::string_view name;
    Match match;
    Runs runs;
    // The signature of the function named in the row selects the alternative, and Run calls it
    // accordingly.
    Handler handler;
    // Read for Prefix rows only. With 3 for "edit", the word "ed" is turned down and "edi"
    // accepted; with 3 for "read", "re" passes on to "reset" although that row stands before it.
    std::size_t shortest = 1;  // letters of the shortest abbreviation that the row accepts
};

// A word goes to the first row that accepts it, so the order decides what abbreviations mean.
// clang-format off
constexpr Command commands[] = {
    {".",           Match::Prefix, Runs::Always, PrintIdleStatus},
    {"accepted",    Match::Prefix, Runs::Always, Ignore},
    {"adaptive",    Match::Prefix, Runs::Always, SetAdaptiveHash},
    {"alarm",       Match::Prefix, Runs::Always, SetAlarm},
    {"analyze",     Match::Prefix, Runs::Idle,   Analyze},
    {"annotate",    Match::Prefix, Runs::Idle,   Annotate, 3},
    {"annotateh",   Match::Exact,  Runs::Idle,   Annotate},
    {"annotatet",   Match::Exact,  Runs::Idle,   Annotate},
    {"batch",       Match::Prefix, Runs::Always, SetBatchMode},
    {"beep",        Match::Prefix, Runs::Always, IgnoreOnlyInXboardMode},
    {"bench",       Match::Prefix, Runs::Idle,   Benchmark<0>},
    {"bench1",      Match::Prefix, Runs::Idle,   Benchmark<-1>},
    {"bench-1",     Match::Prefix, Runs::Idle,   Benchmark<-1>},
    {"bench2",      Match::Prefix, Runs::Idle,   Benchmark<-2>},
    {"bench-2",     Match::Prefix, Runs::Idle,   Benchmark<-2>},
    {"bench+1",     Match::Prefix, Runs::Idle,   Benchmark<+1>},
    {"bench+2",     Match::Prefix, Runs::Idle,   Benchmark<+2>},
    {"bk",          Match::Prefix, Runs::Always, ShowBookMove},
    {"white",       Match::Exact,  Runs::Idle,   PlayWhite},
    {"black",       Match::Exact,  Runs::Idle,   PlayBlack},
    {"bogus",       Match::Prefix, Runs::Always, IgnoreOnlyInXboardMode},
    {"bookw",       Match::Exact,  Runs::Always, SetBookWeights},
    {"book",        Match::Exact,  Runs::Always, BookCommand},
    {"create",      Match::Second, Runs::Always, BookCommand},
    {"channel",     Match::Prefix, Runs::Always, SetChannel},
    {"cache",       Match::Prefix, Runs::Idle,   SetTablebaseCache},
    {"clock",       Match::Prefix, Runs::Always, ShowClocks},
    {"computer",    Match::Prefix, Runs::Always, PlayComputer},
    {"display",     Match::Prefix, Runs::Always, Display},
    {"debug",       Match::Prefix, Runs::Idle,   ListEvasions},
    {"depth",       Match::Exact,  Runs::Always, SetDepthLimit},
    {"draw",        Match::Prefix, Runs::Always, Draw},
    {"easy",        Match::Prefix, Runs::Idle,   DisablePondering},
    {"echo",        Match::Prefix, Runs::Always, Ignore},
    {"title",       Match::Prefix, Runs::Always, Ignore},
    {"edit",        Match::Prefix, Runs::Idle,   EditPosition, 3},
    {"egtb",        Match::Prefix, Runs::Always, Tablebases},
    {"end",         Match::Prefix, Runs::Always, Quit},
    {"quit",        Match::Prefix, Runs::Always, Quit},
    {"eot",         Match::Prefix, Runs::Always, Ignore},
    {"evtest",      Match::Prefix, Runs::Idle,   RunEvaluationTest},
    {"exit",        Match::Prefix, Runs::Always, Exit},
    {"flag",        Match::Exact,  Runs::Always, SetFlag},
    {"flip",        Match::Prefix, Runs::Idle,   Flip},
    {"flop",        Match::Prefix, Runs::Idle,   Flop},
    {"force",       Match::Prefix, Runs::Always, Force},
    {"go",          Match::Prefix, Runs::Idle,   Go},
    {"move",        Match::Prefix, Runs::Idle,   Go},
    {"history",     Match::Prefix, Runs::Always, ShowHistory},
    {"hard",        Match::Prefix, Runs::Always, EnablePondering},
    {"hash",        Match::Prefix, Runs::Idle,   SetHashSize},
    {"hashp",       Match::Prefix, Runs::Idle,   SetPawnHashSize},
    {"help",        Match::Prefix, Runs::Idle,   ShowHelp},
    {"hint",        Match::Exact,  Runs::Always, GiveHint},
    {"input",       Match::Prefix, Runs::Idle,   ReadCommandsFromFile},
    {"info",        Match::Prefix, Runs::Always, ShowInfo},
    {"kibitz",      Match::Prefix, Runs::Always, SetKibitzLevel},
    {"learn",       Match::Prefix, Runs::Always, Learn},
    {"level",       Match::Prefix, Runs::Always, SetLevel},
    {"linelength",  Match::Prefix, Runs::Always, SetLineLength},
    {"list",        Match::Prefix, Runs::Always, EditPlayerList},
    {"load",        Match::Prefix, Runs::Idle,   LoadTitledPosition},
    {"log",         Match::Exact,  Runs::Always, SetLogging},
    {"smpgroup",    Match::Prefix, Runs::Always, SetThreadGroup},
    {"smpmt",       Match::Prefix, Runs::Always, SetThreadCount},
    {"mt",          Match::Prefix, Runs::Always, SetThreadCount},
    {"smpnice",     Match::Prefix, Runs::Always, SetSmpNice},
    {"smproot",     Match::Prefix, Runs::Always, SetSplitAtRoot},
    {"smpsn",       Match::Prefix, Runs::Always, SetMinSplitNodes},
    {"mn",          Match::Exact,  Runs::Always, SetMoveNumber},
    {"mode",        Match::Prefix, Runs::Always, SetMode},
    {"name",        Match::Prefix, Runs::Always, SetOpponentName},
    {"new",         Match::Prefix, Runs::Always, NewGame},
    {"noise",       Match::Prefix, Runs::Always, SetNoiseLevel},
    {"operator",    Match::Prefix, Runs::Always, SetOperatorTime},
    {"otime",       Match::Prefix, Runs::Always, SetOpponentTime},
    {"output",      Match::Prefix, Runs::Always, SetOutputNotation},
    {"personality", Match::Prefix, Runs::Always, Personality},
    {"logpath",     Match::Prefix, Runs::Always, SetLogPath},
    {"bookpath",    Match::Prefix, Runs::Always, SetBookPath},
    {"tbpath",      Match::Prefix, Runs::Always, SetTablebasePath},
    {"perf",        Match::Prefix, Runs::Idle,   MeasureMoveSpeed},
    {"perft",       Match::Prefix, Runs::Idle,   CountLeaves},
    {"pgn",         Match::Prefix, Runs::Always, SetPgnTag},
    {"ping",        Match::Exact,  Runs::Always, Ping},
    {"playother",   Match::Exact,  Runs::Always, PlayOther},
    {"ponder",      Match::Prefix, Runs::Idle,   SetPonder},
    {"post",        Match::Exact,  Runs::Always, PostThinking},
    {"nopost",      Match::Exact,  Runs::Always, StopPosting},
    {"protover",    Match::Exact,  Runs::Always, AnnounceFeatures},
    {"random",      Match::Prefix, Runs::Always, IgnoreOnlyInXboardMode},
    {"rating",      Match::Prefix, Runs::Always, SetRatings},
    {"remove",      Match::Exact,  Runs::Idle,   Remove},
    {"reset",       Match::Prefix, Runs::Idle,   ResetToMove},
    {"read",        Match::Prefix, Runs::Idle,   ReadGame, 3},
    {"reada",       Match::Exact,  Runs::Idle,   ReadGame},
    {"rejected",    Match::Prefix, Runs::Always, ReportRejectedFeature},
    {"resign",      Match::Prefix, Runs::Always, Resign},
    {"result",      Match::Prefix, Runs::Always, Result},
    {"savegame",    Match::Prefix, Runs::Always, SaveGame},
    {"savepos",     Match::Prefix, Runs::Always, SavePosition},
    {"scale",       Match::Exact,  Runs::Always, SetScale},
    {"search",      Match::Prefix, Runs::Idle,   SearchOnlyMove},
    {"settc",       Match::Prefix, Runs::Idle,   SetClocks},
    {"setboard",    Match::Prefix, Runs::Idle,   SetBoard},
    {"",            Match::Fen,    Runs::Idle,   SetBoardFromBareFen},
    {"score",       Match::Prefix, Runs::Idle,   PrintScoreBreakdown},
    {"sd",          Match::Exact,  Runs::Always, SetSearchDepth},
    {"show",        Match::Prefix, Runs::Always, ShowBookStatistics},
    {"skill",       Match::Prefix, Runs::Always, SetSkill},
    {"sn",          Match::Exact,  Runs::Always, SetNodeLimit},
    {"speech",      Match::Prefix, Runs::Always, SetSpeech},
    {"st",          Match::Exact,  Runs::Always, SetSearchTime},
    {"surplus",     Match::Prefix, Runs::Always, SetSafetyMargin},
    {"swindle",     Match::Prefix, Runs::Always, SetSwindleMode},
    {"tags",        Match::Prefix, Runs::Always, ShowTags},
    {"test",        Match::Prefix, Runs::Idle,   RunTestSuite},
    {"time",        Match::Prefix, Runs::Always, SetTime},
    {"timebook",    Match::Prefix, Runs::Always, SetTimeBook},
    {"timeleft",    Match::Prefix, Runs::Always, SetTimeLeft},
    {"trace",       Match::Prefix, Runs::Always, SetTraceLevel},
    {"tt",          Match::Exact,  Runs::Idle,   TestTimeAllocation},
    {"undo",        Match::Exact,  Runs::Idle,   Undo},
    {"usage",       Match::Prefix, Runs::Always, SetTimeUsage},
    {"variant",     Match::Prefix, Runs::Idle,   SetVariant},
    {"whisper",     Match::Prefix, Runs::Always, SetWhisperLevel},
    {"wild",        Match::Prefix, Runs::Idle,   SetWild},
    {"white",       Match::Prefix, Runs::Idle,   PlayWhite},
    {"xboard",      Match::Prefix, Runs::Always, EnterXboardMode},
    {"winboard",    Match::Prefix, Runs::Always, EnterXboardMode},
    {"?",           Match::Prefix, Runs::Always, Ignore},
};
// clang-format on

auto Slashes(std::string_view text) {
    return std::ranges::count(text, '/');
}

// The line must hold at least one word, because front() is taken unchecked. Both callers of
// FindCommand make sure of it by asking IsComment first.
bool Accepts(const Command& command, const CommandLine& line) {
    const std::string& word = line.args.front();
    switch (command.match) {
        case Match::Exact: return word == command.name;
        case Match::Prefix:
            return word.size() >= command.shortest && MatchesAbbreviation(command.name, word);
        // Four slashes or more in the first word. The field
        // rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR has seven, so a FEN typed without "setboard"
        // is accepted.
        case Match::Fen: return Slashes(word) > 3;
        // The size is tested first, since a line of one word has no second to look at. "mybook
        // create" comes here, but "book create" is taken earlier by the exact "book" row.
        case Match::Second: return line.size() > 1 && line[1] == command.name;
    }
    // All four enumerators return above; this gives the function a result for a value that is none
    // of them.
    return false;
}

// Slashes are counted over the whole line and not just its first word, so "setboard" followed by a
// FEN keeps them as well. Running a line and naming it both split here, which makes them see the
// same words.
CommandLine SplitCommand(std::string_view line) {
    // Eight ranks are parted by seven slashes. A line with six or fewer is split with the ordinary
    // delimiters.
    constexpr int SLASHES_IN_A_FEN = 7;
    return {line, Slashes(line) >= SLASHES_IN_A_FEN ? KEEP_SLASHES : COMMAND_DELIMITERS};
}

// A line without words counts as a comment too. That test has to come first, because words[0]
// needs a word to exist.
bool IsComment(const CommandLine& words) {
    return words.args.empty() || words[0].starts_with('#');
}

// Returns the first row that accepts the words, or null if none does. "h" gives "history", "ha"
// gives "hard" and "has" gives "hash", so a row inserted higher up can take over abbreviations of
// those below it. The pointer leads into the constant table and stays valid.
const Command* FindCommand(const CommandLine& words) {
    const auto accepts = [&](const Command& command) { return Accepts(command, words); };
    const auto found = std::ranges::find_if(commands, accepts);
    return found == std::end(commands) ? nullptr : found;
}

// The case numbers are the positions of the alternatives in Handler and must change with them. The
// first two kinds return nothing and are reported as done; the other two decide the result
// themselves, which is how a command can ask for a search or a restart.
CommandResult Run(const Handler& handler, const CommandLine& line) {
    switch (handler.index()) {
        case 0: std::get<0>(handler)(); return COMMAND_DONE;
        case 1: std::get<1>(handler)(line); return COMMAND_DONE;
        case 2: return std::get<2>(handler)();
        default: return std::get<3>(handler)(line);
    }
}

}  // namespace

// The order of the tests matters: each kind of line that is recognised here never reaches the
// table. COMMAND_BUSY means that nothing was carried out.
CommandResult ExecuteCommand(std::string_view line) {
    const CommandLine words = SplitCommand(line);
    // Done, and not NOT_A_COMMAND, because the game loop would otherwise try to read a move from a
    // blank line or a remark.
    if (IsComment(words)) return COMMAND_DONE;
    // Asked before the table, so a toolkit command wins over a row that would accept the same
    // word. The toolkit gets the line as it came, not the split words.
    if (IsEpdToolkitLine(line)) {
        if (EngineIsBusy()) return COMMAND_BUSY;
        EPDGlueCommand(line);
        return COMMAND_DONE;
    }

    if (IsShellLine(line)) {
        // The first character only marks the line and is cut off. In xboard mode nothing is run,
        // yet the line still counts as done and is not tried as a move.
        if (!xboard_mode) RunShellCommand(words.text.substr(1));
        return COMMAND_DONE;
    }
    const Command* const command = FindCommand(words);
    if (!command) return NOT_A_COMMAND;
    // Checked before the handler is called, so a refused command has changed nothing.
    if (command->runs == Runs::Idle && EngineIsBusy()) return COMMAND_BUSY;
    // Only an idle engine's root block holds the game position; the tree holds it otherwise.
    if (!EngineIsBusy()) RefreshDisplayPosition();
    const CommandResult result = Run(command->handler, words);
    // The handler may have changed the game position, as setting up a board does, so the copy for
    // display is renewed. Whether the engine is busy is asked again, since the answer from before
    // the call may no longer hold.
    if (!EngineIsBusy()) RefreshDisplayPosition();
    return result;
}

bool IsEpdToolkitLine(std::string_view line) {
    // With the toolkit switched off it is not asked at all, and the line goes on to the other
    // tests.
    return epd_glue_enabled && EPDGlueIsCommand(line);
}

// Finds the row as ExecuteCommand would, but runs nothing and does not ask whether the engine is
// busy. An abbreviation gives the full name, "fo" for instance "force". Comments, shell lines and
// words that no row accepts give an empty name.
std::string_view CommandNameOf(std::string_view line) {
    const CommandLine words = SplitCommand(line);
    if (IsComment(words) || IsShellLine(line)) return "";
    const Command* const command = FindCommand(words);
    // The view refers to the table's own text, so it outlives both the line passed in and the
    // words split from it.
    return command ? command->name : "";
}
