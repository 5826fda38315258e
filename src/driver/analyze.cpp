#include "driver/analyze.h"

#include "board/notation.h"
#include "board/setup.h"
#include "common/game.h"
#include "common/input.h"
#include "common/output.h"
#include "common/scoped_value.h"
#include "driver/interpreter.h"
#include "driver/search_input.h"
#include "search/iterate.h"
#include "search/limits.h"

namespace {

void AnalyseOnce() {
    pondering = true;
    last_pv.clear();
    search_input_status = SearchInput::None;
    root_block.status[ROOT_PLY] = root_block.status[GAME_PLY];
    IterativeDeepening(wtm);
    pondering = false;
    if (book_move_played) moves_out_of_book = 0;
}

void Prompt() {
    if (!xboard_mode) Print("analyze.%s(%d): ", ColourName(wtm), move_number);
}

// The line that ended the search, or else the next one. Nothing means that the input has ended.
std::optional<std::string> NextLine() {
    Prompt();
    if (search_input_status == SearchInput::Stopped) {
        if (auto line = TakeStoppingLine()) return line;
    }
    while (auto line = ReadLine()) {
        PrintMasked(SHOW_GENERAL, "%s\n", *line);
        const CommandLine words(*line, MOVE_DELIMITERS);
        // A GUI tells the time to a search that has ended by itself; that needs no new one.
        if (words.size() == 0 || !Contains(words[0], "timeleft")) return line;
        Prompt();
    }
    return std::nullopt;
}

// Whatever the line is, the next search looks at the board as the line has left it.
void RunBetweenSearches(const std::string& line) {
    if (ExecuteCommand(line) != NOT_A_COMMAND) return;
    const std::string word = CommandLine(line, MOVE_DELIMITERS)[0];
    if (const Move move = SanToMove(root_block, word, GAME_PLY, wtm, OnError::Report)) {
        PlayGameMove(move);
        moves_made = true;
    }
}

void AnalyzeMode() {
    const ScopedValue analysing(analyze_mode, true);
    const ScopedValue no_swindles(swindle_mode, false);  // the true value, not a swindle
    ponder_move = NO_MOVE;
    if (!xboard_mode) display_options |= SHOW_TIME | SHOW_CHANGES | SHOW_VARIATION;
    Print("Analyze Mode: type \"exit\" to terminate.\n");
    while (true) {
        AnalyseOnce();
        const std::optional<std::string> line = NextLine();
        if (!line || CommandNameOf(*line) == "exit") break;
        RunBetweenSearches(*line);
    }
    Print("analyze complete.\n");
}

}  // namespace

void Analyze() {
    if (!analyze_mode) AnalyzeMode();
}
