#include "driver/interpreter.h"

#include <algorithm>
#include <variant>

#include "common/game.h"
#include "common/output.h"
#include "driver/analyze.h"
#include "driver/commands/game.h"
#include "driver/commands/history.h"
#include "driver/commands/positions.h"
#include "driver/commands/protocol.h"
#include "driver/commands/resources.h"
#include "driver/commands/script.h"
#include "driver/tools/bench.h"
#include "driver/tools/perft.h"
#include "platform/process.h"

namespace {

enum class Match {
    Exact,
    Prefix,  // the name or any beginning of it
    Fen,     // a word that looks like the first field of a FEN
};

enum class Runs { Always, Idle };

// A handler that returns nothing is always done.
using Handler = std::variant<void (*)(), void (*)(const CommandLine&), CommandResult (*)(),
                             CommandResult (*)(const CommandLine&)>;

struct Command {
    std::string_view name;
    Match match;
    Runs runs;
    Handler handler;
};

// A word goes to the first row that accepts it, so the order decides what abbreviations mean.
// clang-format off
constexpr Command commands[] = {
    {".",           Match::Prefix, Runs::Always, PrintIdleStatus},
    {"accepted",    Match::Prefix, Runs::Always, Ignore},
    {"adaptive",    Match::Prefix, Runs::Always, SetAdaptiveHash},
    {"analyze",     Match::Prefix, Runs::Idle,   Analyze},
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
    {"computer",    Match::Prefix, Runs::Always, PlayComputer},
    {"depth",       Match::Exact,  Runs::Always, SetDepthLimit},
    {"draw",        Match::Prefix, Runs::Always, Draw},
    {"easy",        Match::Prefix, Runs::Idle,   DisablePondering},
    {"end",         Match::Prefix, Runs::Always, Quit},
    {"quit",        Match::Prefix, Runs::Always, Quit},
    {"eot",         Match::Prefix, Runs::Always, Ignore},
    {"exit",        Match::Prefix, Runs::Always, Exit},
    {"flag",        Match::Exact,  Runs::Always, SetFlag},
    {"force",       Match::Prefix, Runs::Always, Force},
    {"go",          Match::Prefix, Runs::Idle,   Go},
    {"move",        Match::Prefix, Runs::Idle,   Go},
    {"history",     Match::Prefix, Runs::Always, ShowHistory},
    {"hard",        Match::Prefix, Runs::Always, EnablePondering},
    {"hash",        Match::Prefix, Runs::Idle,   SetHashSize},
    {"hashp",       Match::Prefix, Runs::Idle,   SetPawnHashSize},
    {"hint",        Match::Exact,  Runs::Always, GiveHint},
    {"input",       Match::Prefix, Runs::Idle,   ReadCommandsFromFile},
    {"log",         Match::Prefix, Runs::Always, SetLogging},
    {"smpgroup",    Match::Prefix, Runs::Always, SetThreadGroup},
    {"smpmt",       Match::Prefix, Runs::Always, SetThreadCount},
    {"mt",          Match::Prefix, Runs::Always, SetThreadCount},
    {"smpnice",     Match::Prefix, Runs::Always, SetSmpNice},
    {"smproot",     Match::Prefix, Runs::Always, SetSplitAtRoot},
    {"smpsn",       Match::Prefix, Runs::Always, SetMinSplitNodes},
    {"mn",          Match::Prefix, Runs::Always, SetMoveNumber},
    {"new",         Match::Prefix, Runs::Always, NewGame},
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
    {"remove",      Match::Exact,  Runs::Idle,   Remove},
    {"reset",       Match::Prefix, Runs::Idle,   ResetGame},
    {"rejected",    Match::Prefix, Runs::Always, ReportRejectedFeature},
    {"resign",      Match::Prefix, Runs::Always, Resign},
    {"result",      Match::Prefix, Runs::Always, Result},
    {"setboard",    Match::Prefix, Runs::Idle,   SetBoard},
    {"",            Match::Fen,    Runs::Idle,   SetBoardFromBareFen},
    {"sn",          Match::Prefix, Runs::Always, SetNodeLimit},
    {"undo",        Match::Exact,  Runs::Idle,   Undo},
    {"variant",     Match::Prefix, Runs::Idle,   SetVariant},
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

bool Accepts(const Command& command, const CommandLine& line) {
    const std::string& word = line.args.front();
    switch (command.match) {
        case Match::Exact: return word == command.name;
        case Match::Prefix: return MatchesAbbreviation(command.name, word);
        case Match::Fen: return Slashes(word) > 3;
    }
    return false;
}

CommandLine SplitCommand(std::string_view line) {
    constexpr int SLASHES_IN_A_FEN = 7;
    return {line, Slashes(line) >= SLASHES_IN_A_FEN ? KEEP_SLASHES : COMMAND_DELIMITERS};
}

bool IsComment(const CommandLine& words) {
    return words.args.empty() || words[0].starts_with('#');
}

const Command* FindCommand(const CommandLine& words) {
    const auto accepts = [&](const Command& command) { return Accepts(command, words); };
    const auto found = std::ranges::find_if(commands, accepts);
    return found == std::end(commands) ? nullptr : found;
}

CommandResult Run(const Handler& handler, const CommandLine& line) {
    switch (handler.index()) {
        case 0: std::get<0>(handler)(); return COMMAND_DONE;
        case 1: std::get<1>(handler)(line); return COMMAND_DONE;
        case 2: return std::get<2>(handler)();
        default: return std::get<3>(handler)(line);
    }
}

}  // namespace

CommandResult ExecuteCommand(std::string_view line) {
    const CommandLine words = SplitCommand(line);
    if (IsComment(words)) return COMMAND_DONE;

    if (line.starts_with('!')) {
        if (!xboard_mode) RunShellCommand(words.text.substr(1));
        return COMMAND_DONE;
    }
    const Command* const command = FindCommand(words);
    if (!command) return NOT_A_COMMAND;
    if (command->runs == Runs::Idle && EngineIsBusy()) return COMMAND_BUSY;
    return Run(command->handler, words);
}

std::string_view CommandNameOf(std::string_view line) {
    const CommandLine words = SplitCommand(line);
    if (IsComment(words) || line.starts_with('!')) return "";
    const Command* const command = FindCommand(words);
    return command ? command->name : "";
}
