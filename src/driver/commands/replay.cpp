#include "driver/commands/replay.h"

#include <limits>

#include "board/make_move.h"
#include "board/notation.h"
#include "board/setup.h"
#include "common/clocks.h"
#include "common/game.h"
#include "common/history.h"
#include "common/output.h"

namespace {

// Beyond this the plies of a game could no longer be counted.
constexpr int LARGEST_MOVE_NUMBER = std::numeric_limits<int>::max() / 4;

}  // namespace

// Only the plies that the game has are replayed, so the history can hold no leftover of a longer
// line.
void ResetGame(int number, Colour side) {
    ForgetPrediction();
    previous_search_value = 0;
    game_over = false;
    if (number == 0) {
        move_number = 1;
        return;
    }
    const int target = std::clamp(number, 1, move_number);
    ReplayGame(std::clamp(2 * target - (side == WHITE ? 1 : 0) - 1, 0, GamePly()));
    Print("NOTICE: %d moves to next time control\n", tc_moves_remaining[Opponent(side)]);
}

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
    if (command.size() < 2) return Print("usage:  reset <movenumber>\n");
    ResetGame(command.Number(1), wtm);
}

void Undo() {
    if (wtm == WHITE && move_number == 1) return;
    wtm = Opponent(wtm);
    if (wtm == BLACK) --move_number;
    ResetGame(move_number, wtm);
}

void Remove() {
    ResetGame(move_number - 1, wtm);
}

void SetMoveNumber(const CommandLine& command) {
    if (command.size() < 2) return Print("usage:  mn <number>\n");
    // A move before the first would be recorded before the start of the history.
    const int number = command.Number(1);
    if (number < 1 || number > LARGEST_MOVE_NUMBER) {
        return Print("ERROR.  the move number must be from 1 to %d.\n", LARGEST_MOVE_NUMBER);
    }
    move_number = number;
    PrintMasked(SHOW_GENERAL, "move number set to %d\n", move_number);
}
