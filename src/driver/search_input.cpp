#include "driver/search_input.h"

#include <utility>

#include "board/notation.h"
#include "board/setup.h"
#include "common/formatters.h"
#include "common/game.h"
#include "common/input.h"
#include "common/output.h"
#include "driver/interpreter.h"
#include "driver/pondering.h"
#include "driver/startup.h"
#include "platform/process.h"
#include "search/hooks.h"
#include "search/limits.h"
#include "search/report.h"
#include "search/root_moves.h"
#include "search/time.h"

namespace {

std::optional<std::string> stopping_line;

// Whatever the search has on the board, a command sees the game: its position and its move number.
class GameView {
public:
    GameView() : position_(DerivePosition(display_position.board, display_position.status)) {
        std::swap(root_block.position, position_);
        move_number -= ponder_move_number_offset;
    }
    ~GameView() {
        std::swap(root_block.position, position_);
        move_number += ponder_move_number_offset;
    }
    GameView(const GameView&) = delete;
    GameView& operator=(const GameView&) = delete;

private:
    Position position_;  // the tree's, while the view stands
};

enum class Next { Read, Return };

Next StopSearch(const std::string& line) {
    abort_search = true;
    search_input_status = SearchInput::Stopped;
    stopping_line = line;
    return Next::Return;
}

void PrintStatus(int ply) {
    iteration_end_time = ReadClockCentis();
    const Centiseconds elapsed = iteration_end_time - start_time;
    if (xboard_mode) {
        const auto unsearched = std::ranges::count(root_moves, false, &RootMove::searched);
        return Print("stat01: %d %u %d %d %d\n", elapsed, root_block.nodes_searched,
                     iteration_depth, unsearched, root_moves.size());
    }
    Print("time:%s nodes:%u\n", FormatClock(elapsed), root_block.nodes_searched);
    DisplaySearchTree(ply);
}

Next HandleMoveWhilePondering(const std::string& line, const std::string& word) {
    const Move move = SanToMove(ponder_moves, word, Opponent(root_wtm));
    if (!move) {
        if (word == "SP") {
            abort_search = true;
            return Next::Return;
        }
        PrintMasked(SHOW_ALWAYS, "Illegal move: %s\n", word);
        return Next::Read;
    }
    if (move != ponder_move) return StopSearch(line);
    ++predicted_count;
    search_input_status = SearchInput::PredictedMove;
    pondering = false;
    thinking = true;
    opponent_clock_end = search_begin_time = ReadClockCentis();
    PrintMasked(SHOW_GENERAL, "predicted move made.\n");
    return Next::Read;
}

Next HandleCommandResult(CommandResult result, const std::string& line, const std::string& word) {
    switch (result) {
        case COMMAND_DONE: return Next::Read;
        case COMMAND_BUSY:
        case COMMAND_RESTART:
            if (!thinking || result == COMMAND_RESTART) return StopSearch(line);
            PrintMasked(SHOW_GENERAL, "command not legal now.\n");
            return Next::Read;
        case COMMAND_SEARCH: return analyze_mode ? StopSearch(line) : Next::Read;
        case NOT_A_COMMAND:
            if (analyze_mode) return StopSearch(line);
            if (pondering) return HandleMoveWhilePondering(line, word);
            PrintMasked(SHOW_ALWAYS, "unrecognized/illegal command: %s\n", word);
            return Next::Read;
    }
    return Next::Read;
}

Next HandleLine(const std::string& line, int ply) {
    const CommandLine words(line, MOVE_DELIMITERS);
    if (words.size() == 0) {
        PrintMasked(SHOW_GENERAL, "ok.\n");
        return Next::Return;
    }
    const std::string& word = words.args[0];
    if (word == ".") {
        PrintStatus(ply);
        return xboard_mode ? Next::Return : Next::Read;
    }
    PrintMasked(SHOW_GENERAL, "%s(%d): %s\n", ColourName(wtm),
                move_number - ponder_move_number_offset, line);
    if (word == "?") {
        if (thinking) time_abort = abort_search = true;  // the best move so far is played now
        return Next::Read;
    }
    const CommandResult result = [&] {
        const GameView game;
        return ExecuteCommand(line);
    }();
    // After "quit" the lines behind it are for nobody.
    if (exit_after_search) return Next::Return;
    return HandleCommandResult(result, line, word);
}

// Where the input has ended, nobody will answer a ponder search or an analysis. The engine's own
// search finishes, so that its move is still played, unless nobody reads the output either: a GUI
// that has died leaves no one to tell the move to.
bool NobodyWaitsForTheMove() {
    return !thinking || StandardOutputIsGone();
}

void HandleEndOfInput() {
    if (InputEnded() && NobodyWaitsForTheMove()) {
        const GameView game;
        ExecuteCommand("end");
    }
}

void HandleSearchInput(int ply) {
    // The short search for a move to ponder on leaves every line for the real ponder search.
    if (puzzling) {
        abort_search = true;
        return;
    }
    while (const auto line = ReadLineIfReady()) {
        if (HandleLine(*line, ply) == Next::Return) return;
    }
    HandleEndOfInput();
}

// An analysis that no limit ends must hear its "exit" however the input comes.
bool SearchInputPending() {
    if (analyze_mode && search_depth_limit == 0 && search_node_limit == 0) {
        return InputPending(Polling::Always);
    }
    return !(InputEnded() && !NobodyWaitsForTheMove()) && InputPending();
}

}  // namespace

std::optional<std::string> TakeStoppingLine() {
    return std::exchange(stopping_line, std::nullopt);
}

void InstallSearchHooks() {
    search_hooks.input_pending = SearchInputPending;
    search_hooks.handle_input = HandleSearchInput;
    search_hooks.exit_program = [] { ProgramExit(InputFailed() ? 1 : 0); };
}
