/*
 * Closes the finished game and makes the engine ready for the next. StartNewGame's order matters:
 * learning comes before the reset, which clears the search value and the out-of-book count that
 * learning reads, and the game files are dealt with while moves_made still tells of the old game.
 * The settings kept by TakeGameDefaults are put back near the end.
 */
#include "driver/new_game.h"

#include <optional>

#include "board/setup.h"
#include "book/learning.h"
#include "book/open_books.h"
#include "book/settings.h"
#include "common/clocks.h"
#include "common/game.h"
#include "common/game_files.h"
#include "common/history.h"
#include "common/output.h"
#include "driver/game_control.h"
#include "driver/startup.h"
#include "search/eval/evaluate.h"
#include "search/eval/trojan.h"
#include "search/hash_table.h"
#include "search/kibitz.h"
#include "search/root_moves.h"
#include "search/time.h"

namespace {

// What a game may change for itself, as a server's player list or "computer" does.
struct GameSettings {
    int book_width;
    int kibitz_level;
    int ics_channel;
    int resign_threshold;
    int resign_count;
    int draw_count;
    bool accept_draws;
    bool book_learning;
};

GameSettings CurrentSettings() {
    // The values go to the members by position, and neighbours share a type, so a wrong order
    // would compile and mix up the settings unnoticed.
    return {book_width,   kibitz_level, ics_channel,  resign_threshold,
            resign_count, draw_count,   accept_draws, book_learning};
}

void Restore(const GameSettings& settings) {
    book_width = settings.book_width;
    kibitz_level = settings.kibitz_level;
    ics_channel = settings.ics_channel;
    resign_threshold = settings.resign_threshold;
    resign_count = settings.resign_count;
    draw_count = settings.draw_count;
    accept_draws = settings.accept_draws;
    book_learning = settings.book_learning;
}

// Until start-up has taken them, a new game leaves the settings as they are: "new" among the
// arguments must not undo the ones before it.
std::optional<GameSettings> game_defaults;

void LearnFromTheGame() {
    if (book_learning && moves_out_of_book != 0) {
        learn_result = last_search_value;
        UpdateBookLearning();
    }
    ResetBookLearning();
}

void ResetTheGame() {
    game_over = false;
    moves_out_of_book = 0;
    ForgetPrediction();
    last_search_value = last_value = previous_search_value = 0;
    initial_position.clear();
    ClearHistory();
    SetupInitialPosition(root_block);
    move_number = 1;
    pgn_result = "*";
    engine_draw_offer = opponent_draw_offer = false;
    force_mode = false;
    SetEngineSide(BLACK);  // as a GUI expects after "new"
    trojan_check = false;
    computer_opponent = false;
    draw_score = {0, 0};
    book_select_file = books_file;
}

void ResetTheClocks() {
    // The time control is not among the saved settings, so one that was set during the last game
    // holds for the next too.
    tc_time_remaining = {tc_time, tc_time};
    tc_moves_remaining = {tc_moves, tc_moves};
}

void OpenNewGameFilesIfNeeded() {
    // A game without moves passes its files on, so two new games in a row open at most one new
    // pair.
    if (!moves_made || !log_file) return;
    log_file.reset();
    history_file.reset();
    if (!OpenNextGameFiles()) {
        Print("ERROR, unable to open game history file, exiting\n");
        ProgramExit(1);
    }
}

void ResetTheCounters() {
    // These count within a game, unlike resign_count and draw_count, which are settings that
    // Restore puts back.
    resign_counter = draw_counter = 0;
    time_usage_percent = 0;
    predicted_count = 0;
    pv_change_depth = 0;
    root_block.nodes_searched = 0;
    root_block.statistics.fail_highs = root_block.statistics.fail_high_first = 0;
    kibitz_text.clear();
}

}  // namespace

void TakeGameDefaults() {
    game_defaults = CurrentSettings();
}

void StartNewGame() {
    new_game_pending = false;
    LearnFromTheGame();
    if (xboard_mode) Print("tellicsnoalias set 1 Vantor v%s (%s)\n", version, CpuCountText());
    ResetTheGame();
    ClearHashTables();
    ResetTheClocks();
    OpenNewGameFilesIfNeeded();
    moves_made = false;
    // Only now, since the old game's own book_learning had to decide whether it was learned from.
    if (game_defaults) Restore(*game_defaults);
    ResetTheCounters();
}
