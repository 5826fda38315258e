/*
 * Carries out the console commands that change how the engine plays, by storing what the command
 * line asks for in global settings that outlive the command. The two on/off commands share
 * SetSwitch, and SetMode picks its book weights through SetBookWeights. SetSkill depends on what
 * came before: once it has lowered the skill, a further call is refused.
 */
#include "driver/commands/play_style.h"

#include "board/notation.h"
#include "book/settings.h"
#include "common/game.h"
#include "common/input.h"
#include "common/output.h"
#include "search/eval/parameters.h"
#include "search/limits.h"

namespace {

void SetBookWeights(double learn, double freq, double eval) {
    book_weight_learn = learn;
    book_weight_freq = freq;
    book_weight_eval = eval;
}

// Any word other than "on" or "off" leaves the setting as it was and prints the usage line.
void SetSwitch(const CommandLine& command, bool& setting, std::string_view usage) {
    if (command[1] == "on" || command[1] == "off") {
        setting = command[1] == "on";
    } else {
        PrintText(usage);
    }
}

}  // namespace

// A tournament director restarts a game with "settc"; a match prefers the book's sounder moves.
void SetMode(const CommandLine& command) {
    const std::string mode = command[1];
    if (mode == "tournament") {
        tournament_mode = true;
        Print("use 'settc' command if a game is restarted after Vantor\n");
        Print("has been terminated for any reason.\n");
    } else if (mode == "match") {
        tournament_mode = false;
        // Learning keeps its full weight, while frequency and evaluation fall to a fifth of what
        // normal mode gives them: 0.2 against 1.0, and 0.1 against 0.5.
        SetBookWeights(1.0, 0.2, 0.1);
    } else if (!mode.empty()) {
        if (mode != "normal") Print("usage:  mode normal|tournament|match\n");
        tournament_mode = false;
        SetBookWeights(1.0, 1.0, 0.5);
    }
    Print("%s mode.\n", tournament_mode ? "tournament" : "normal");
}

// Weakens the search and blurs the evaluation. It cannot be undone, since the search parameters
// are scaled down for good.
void SetSkill(const CommandLine& command) {
    if (command.size() < 2) return Print("usage:  skill <1-100>\n");
    if (skill != FULL_SKILL) {
        return Print("ERROR:  skill can only be changed one time in a game\n");
    }
    skill = command.Number(1);
    if (skill <= 0 || skill > FULL_SKILL) {
        Print("ERROR: skill range is 1-100 only\n");
        // The number was stored before its range was checked, so full skill has to be put back.
        // The scaling below then changes nothing, and the command can still be used.
        skill = FULL_SKILL;
    }
    PrintMasked(SHOW_GENERAL, "skill level set to %d%%\n", skill);
    // Multiplying before dividing matters in integers: with FULL_SKILL at 100, a value of 3 at
    // skill 70 becomes 210 / 100 = 2, whereas 70 / 100 first would give 0.
    for (int* parameter : {&null_move_reduction, &check_extension, &lmr_reduction}) {
        *parameter = *parameter * skill / FULL_SKILL;
    }
}

// The move may be one of either side.
void SearchOnlyMove(const CommandLine& command) {
    if (command.size() < 2) return Print("usage:  search <move>\n");
    const std::string move = command.SplitAt(MOVE_DELIMITERS)[1];
    search_only_move = SanToMove(root_block, move, GAME_PLY, wtm, OnError::Report);
    // The side to move is tried first, so text that fits both sides means its move. If neither
    // side fits, the null move stays and an earlier choice is gone.
    if (!search_only_move) {
        search_only_move = SanToMove(root_block, move, GAME_PLY, Opponent(wtm), OnError::Report);
    }
    if (!search_only_move) Print("illegal move.\n");
}

void SetSwindleMode(const CommandLine& command) {
    SetSwitch(command, swindle_mode, "usage:  swindle on|off\n");
}

void SetBatchMode(const CommandLine& command) {
    SetSwitch(command, batch_mode, "usage:  batch on|off\n");
}

void ShowBookStatistics(const CommandLine& command) {
    if (command.size() < 2) return Print("usage:  show book\n");
    if (!MatchesAbbreviation("book", command[1])) return;
    // There is no on or off word here; each accepted call reverses the setting.
    show_book = !show_book;
    PrintMasked(SHOW_GENERAL, "%s book statistics\n", show_book ? "show" : "don't show");
}

void SetScale(const CommandLine& command) {
    scale = command.Number(1);
}
