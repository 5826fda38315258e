/*
 * Carries out the console words that steer a game: who plays which side, forced moves, passes,
 * draw offers, results and search limits. The handlers work on shared game state, chiefly wtm,
 * engine_side, force_mode and the PGN tags, and leave the thinking to their caller: Go only
 * returns COMMAND_SEARCH. NewGame and Force test EngineIsBusy before they touch the position and
 * then return COMMAND_RESTART. A finished game sets learn_result before UpdateBookLearning is
 * called.
 */
#include "driver/commands/game.h"

#include "board/attacks.h"
#include "board/notation.h"
#include "board/setup.h"
#include "book/learning.h"
#include "common/clocks.h"
#include "common/game.h"
#include "common/history.h"
#include "common/input.h"
#include "common/output.h"
#include "driver/commands/replay.h"
#include "driver/commands/time_control.h"
#include "driver/game_control.h"
#include "driver/new_game.h"
#include "search/limits.h"
#include "search/smp/threads.h"

namespace {

constexpr std::string_view ENGINE_NAME = "Vantor";

// The console's "force": the last move of the game is replaced by this one. With no move played
// yet, it is the first.
void ReplaceLastMove(const std::string& text) {
    ForgetPrediction();
    // Read before ResetGame, because ReplayGame needs the old length to restore the game when the
    // new move is refused.
    const int plies = GamePly();
    // The last move was the opponent's. With White to move at move 12 it was Black's 11th, so the
    // reset goes to move 11; with Black to move at move 12 it was White's 12th, and the number
    // stays.
    const int last_move_number = wtm == WHITE ? move_number - 1 : move_number;
    ResetGame(last_move_number, Opponent(wtm));
    if (const Move move = SanToMove(root_block, text, GAME_PLY, wtm, OnError::Report)) {
        if (CommandFileDepth() != 0) Print("%s\n", MoveToSan(root_block, move, GAME_PLY, wtm));
        PlayGameMove(move);
        last_pv.clear();
        return;
    }
    if (CommandFileDepth() == 0) Print("illegal move.\n");
    ReplayGame(plies);
}

// A side in check cannot pass: the other side would be to move with the king left to be taken.
void PlaySide(Colour side) {
    // A refused pass returns early and leaves force_mode as it was. If the wanted side is already
    // to move, no pass is recorded.
    ForgetPrediction();
    if (wtm != side) {
        if (InCheck(root_block.position, wtm)) {
            return Print("ERROR.  %s is in check and cannot pass.\n", ColourName(wtm));
        }
        RecordPass();
    }
    force_mode = false;
}

// Takes the result from White's side and stores it from the engine's: a 1-0 game gives LEARN_WIN
// if the engine had White, -LEARN_WIN if it had Black.
void SetLearnResult(Score for_white) {
    learn_result = engine_side == WHITE ? for_white : -for_white;
}

}  // namespace

CommandResult NewGame() {
    // Set before the busy test, so that the request outlives the early return; the threads and the
    // game are left alone while the engine is busy.
    new_game_pending = true;
    if (EngineIsBusy()) return COMMAND_RESTART;
    if (smp_max_threads != 0) {
        PrintMasked(SHOW_GENERAL, "parallel threads terminated.\n");
        EndHelperThreads();
    }
    StartNewGame();
    return COMMAND_RESTART;
}

CommandResult Go() {
    const std::string& engine_tag = wtm == WHITE ? pgn_white : pgn_black;
    // The engine takes the side to move, and the name tags follow it: with White to move and
    // "Vantor" in the Black tag, the two trade places.
    if (!engine_tag.starts_with(ENGINE_NAME)) std::swap(pgn_white, pgn_black);
    SetEngineSide(wtm);
    force_mode = false;
    return COMMAND_SEARCH;
}

CommandResult Force(const CommandLine& command) {
    if (EngineIsBusy()) return COMMAND_RESTART;
    // Under xboard the word takes no move; it only sets force_mode, which Go and PlaySide clear.
    if (xboard_mode) {
        force_mode = true;
        return COMMAND_RESTART;
    }
    if (command.size() < 2) {
        Print("usage:  force <move>\n");
    } else {
        ReplaceLastMove(command.SplitAt(MOVE_DELIMITERS)[1]);
    }
    return COMMAND_DONE;
}

void PlayWhite() {
    PlaySide(WHITE);
}

void PlayBlack() {
    PlaySide(BLACK);
}

void Draw(const CommandLine& command) {
    if (command.size() < 2) {
        // A bare "draw" is the opponent's offer. The game ends here only if the engine has an
        // offer standing too; otherwise the flag just records it.
        opponent_draw_offer = true;
        if (engine_draw_offer) AnnounceResult("1/2-1/2", "Draw agreed");
        return;
    }
    const std::string& option = command[1];
    if (option == "accept") {
        accept_draws = true;
        PrintMasked(SHOW_GENERAL, "accept draw offers\n");
    } else if (option == "decline") {
        accept_draws = false;
        PrintMasked(SHOW_GENERAL, "decline draw offers\n");
    } else if (option == "offer") {
        offer_draws = true;
        PrintMasked(SHOW_GENERAL, "offer draws\n");
    } else if (option == "nooffer") {
        offer_draws = false;
        PrintMasked(SHOW_GENERAL, "do not offer draws\n");
    } else {
        PrintMasked(SHOW_GENERAL, "usage: draw accept|decline|offer|nooffer\n");
    }
}

void Resign(const CommandLine& command) {
    if (command.size() < 2) {
        // A bare "resign" comes from the opponent, so the engine's side wins. LEARN_WIN is already
        // the engine's view and needs no change of sign.
        pgn_result = engine_side == WHITE ? "1-0" : "0-1";
        PrintMasked(SHOW_ALWAYS, "result %s\n", pgn_result);
        learn_result = LEARN_WIN;
        UpdateBookLearning();
        return;
    }
    resign_threshold = command.Number(1);
    // Without a second number the earlier count stays in force. The threshold is typed as a
    // positive number and shown negated: 300 reads as "score < -300", and 0 turns resigning off.
    if (command.size() > 2) resign_count = command.Number(2);
    if (resign_threshold != 0) {
        PrintMasked(SHOW_GENERAL, "resign after %d consecutive moves with score < %d.\n",
                    resign_count, -resign_threshold);
    } else {
        PrintMasked(SHOW_GENERAL, "disabled resignations.\n");
    }
}

void Result(const CommandLine& command) {
    // "1/2-1/2" is one word.
    const std::string result = command.SplitAt(KEEP_SLASHES)[1];
    if (result == "1-0") {
        SetLearnResult(LEARN_WIN);
    } else if (result == "0-1") {
        SetLearnResult(LEARN_LOSS);
    } else if (result == "1/2-1/2") {
        // A draw is stored directly, since it has no winner whose side would matter.
        learn_result = LEARN_DRAW;
    } else {
        return;  // an unfinished game teaches the book nothing
    }
    pgn_result = result;
    UpdateBookLearning();
}

void SetNodeLimit(const CommandLine& command) {
    if (command.size() < 2) return Print("usage:  sn <nodes>\n");
    search_node_limit = ParseInt64(command[1]);
    PrintMasked(SHOW_GENERAL, "search nodes set to %d.\n", search_node_limit);
    ponder = false;
}

// As "sd".
void SetDepthLimit(const CommandLine& command) {
    if (command.size() < 2) return Print("usage:  depth <n>\n");
    SetSearchDepth(command);
}
