#include "driver/commands/replay.h"

#include <cctype>

#include "board/make_move.h"
#include "board/notation.h"
#include "board/setup.h"
#include "common/clocks.h"
#include "common/game.h"
#include "common/history.h"
#include "common/output.h"

namespace {

bool IsNumber(std::string_view word) {
    if (word.starts_with('-') || word.starts_with('+')) word.remove_prefix(1);
    return !word.empty() && std::isdigit(static_cast<unsigned char>(word[0]));
}

// Only the plies that the game has are replayed, so the history can hold no leftover of a longer
// line.
void GoBackToMove(int number) {
    ForgetPrediction();
    previous_search_value = 0;
    game_over = false;

    const Colour side = wtm;
    const int target = std::clamp(number, 1, move_number);
    ReplayGame(std::clamp(2 * target - (side == WHITE ? 1 : 0) - 1, 0, GamePly()));
    Print("NOTICE: %d moves to next time control\n", tc_moves_remaining[Opponent(side)]);
}

}  // namespace

// A record that no longer fits the position ends the replay there.
void ReplayGame(int plies) {
    ForgetPrediction();
    SetupInitialPosition(root_block);
    wtm = WHITE;  // a game that begins with Black to move begins with a pass
    move_number = 1;
    ByColour<int> moves_by_side = {0, 0};
    for (int ply = 0; ply < plies; ++ply) {
        const std::string record = ReadHistoryRecord(ply);
        if (record != PASS_RECORD) {
            const Move move = SanToMove(root_block, record, GAME_PLY, wtm, OnError::Silent);
            if (!move) {
                Print("ERROR!  move %s is illegal\n", record.empty() ? "(none)" : record);
                break;
            }
            MakeGameMove(root_block, move, wtm);
            ++moves_by_side[wtm];
        }
        PassTurn();
    }
    for (const Colour colour : COLOURS) {
        tc_moves_remaining[colour] = MovesToNextControl(moves_by_side[colour]);
    }
    moves_out_of_book = 0;
    EndHistoryAt(GamePly());
}

void ResetToMove(const CommandLine& command) {
    if (command.size() < 2 || !IsNumber(command[1])) return Print("usage:  reset <movenumber>\n");
    GoBackToMove(command.Number(1));
}

void Undo() {
    if (wtm == WHITE && move_number == 1) return;
    wtm = Opponent(wtm);
    if (wtm == BLACK) --move_number;
    GoBackToMove(move_number);
}

void Remove() {
    GoBackToMove(move_number - 1);
}

void SetMoveNumber(const CommandLine& command) {
    if (command.size() < 2) return Print("usage:  mn <number>\n");
    const int number = command.Number(1);
    if (number < 1 || number > MAX_MOVE_NUMBER) {
        return Print("ERROR.  the move number must be from 1 to %d.\n", MAX_MOVE_NUMBER);
    }
    // Whatever the history holds from here on belongs to no line that the game can reach.
    const int ply = GamePly();
    move_number = number;
    ClearHistoryFrom(std::min(ply, GamePly()));
    PrintMasked(SHOW_GENERAL, "move number set to %d\n", move_number);
}
