// Lines of the command language, as a user or a GUI might type them, carried out one by one as the
// game loop does, a line that is no command being tried as a move. Lines that would leave the
// scratch directory, run a program, read the console, end the program or search for a long time
// are passed over: those are what the commands are for, not faults.
#include <algorithm>
#include <array>

#include "board/fen.h"
#include "board/notation.h"
#include "board/setup.h"
#include "common/game.h"
#include "common/text.h"
#include "driver/command_line.h"
#include "driver/interpreter.h"
#include "fuzz_support.h"

namespace {

constexpr std::array<std::string_view, 33> PASSED_OVER = {
    // they search, or enumerate, for as long as they are told
    "analyze",
    "annotate",
    "annotateh",
    "annotatet",
    "bench",
    "bench1",
    "bench-1",
    "bench2",
    "bench-2",
    "bench+1",
    "bench+2",
    "perf",
    "perft",
    "search",
    "test",
    "epdenum",
    "epdpfga",
    "epdpflc",
    // they read the console or a pipe, or run lines of a file unchecked
    "edit",
    "input",
    "load",
    "personality",
    "epdcomm",
    // they end the program, or may have to: without game files it cannot go on
    "end",
    "quit",
    "exit",
    "logpath",
    // they run a program, or take as much memory or as many threads as they are told
    "speech",
    "hash",
    "hashp",
    "cache",
    "mt",
    "smpmt",
};

// Words that take a slash for something other than a path.
constexpr std::array<std::string_view, 7> SLASHES_ALLOWED = {
    "", "setboard", "time", "otime", "level", "settc", "timeleft",
};

bool PassedOver(std::string_view line) {
    if (line.starts_with('!') || line.find("..") != std::string_view::npos) return true;
    const Words words = TokenizeLine(line, " \t;=");
    const std::string first = words.empty() ? "" : words[0];
    const std::string_view name = CommandNameOf(line);
    const auto in = [](const auto& list, std::string_view word) {
        return std::find(list.begin(), list.end(), word) != list.end();
    };
    if (in(PASSED_OVER, name) || in(PASSED_OVER, first)) return true;
    const bool has_path = line.find_first_of("/\\") != std::string_view::npos;
    return has_path && !in(SLASHES_ALLOWED, name);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    StartEngine();
    // Each input plays from the start of a game of its own, so that a finding shows its fault by
    // itself rather than after the inputs that happened to run before it.
    ExecuteCommand("setboard " + std::string(STANDARD_FEN));
    for (const std::string& line : TokenizeLine(AsText(data, size), "\n")) {
        if (PassedOver(line)) continue;
        if (ExecuteCommand(line) != NOT_A_COMMAND) continue;
        const std::string word = CommandLine(line, MOVE_DELIMITERS)[0];
        if (const Move move = SanToMove(root_block, word, GAME_PLY, wtm, OnError::Report)) {
            PlayGameMove(move);
        }
    }
    return 0;
}
