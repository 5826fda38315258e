#include "driver/commands/positions.h"

#include "board/fen.h"
#include "board/setup.h"
#include "common/game.h"
#include "common/history.h"
#include "common/output.h"

bool StartGameFromFen(std::string_view fen) {
    const bool accepted = LoadFen(root_block, fen);
    StartGameFromBoard();
    return accepted;
}

void StartGameFromBoard() {
    initial_position = FormatFen({root_block.position.board, root_block.status[GAME_PLY], wtm});
    move_number = 1;
    ClearHistory();
    if (wtm == BLACK) WriteHistoryRecord(0, PASS_RECORD);
    ForgetPrediction();
    game_over = false;
}

void SetBoard(const CommandLine& command) {
    const CommandLine fields = command.SplitAt(KEEP_SLASHES);
    if (fields.size() < 3) return Print("usage:  setboard <fen>\n");
    StartGameFromFen(fields.From(1));
}

void SetBoardFromBareFen(const CommandLine& command) {
    StartGameFromFen(command.From(0));
}
