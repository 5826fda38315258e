#include "driver/commands/positions.h"

#include "board/fen.h"
#include "board/setup.h"
#include "common/game.h"
#include "common/history.h"
#include "common/output.h"

namespace {

void Mirror(Square square, int mirror, bool change_colour) {
    BySquare<Man>& board = root_block.position.board;
    const auto change = [&](Man man) { return change_colour ? static_cast<Man>(-man) : man; };
    const Man first = board[square];
    board[square] = change(board[square ^ mirror]);
    board[square ^ mirror] = change(first);
}

void MirrorEnPassant(int mirror) {
    std::int16_t& square = root_block.status[GAME_PLY].enpassant;
    if (square != NO_ENPASSANT) square = static_cast<std::int16_t>(square ^ mirror);
}

}  // namespace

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

void Flip() {
    for (Square square = A1; square < A5; ++square) Mirror(square, A8, true);
    MirrorEnPassant(A8);
    auto& castle = root_block.status[GAME_PLY].castle;
    std::swap(castle[WHITE], castle[BLACK]);
    wtm = Opponent(wtm);
    DeriveBitboards(root_block);
}

void Flop() {
    for (Square square = A1; square <= H8; ++square) {
        if (FileOf(square) < FILE_E) Mirror(square, FILE_H, false);
    }
    MirrorEnPassant(FILE_H);
    root_block.status[GAME_PLY].castle = {NO_CASTLING, NO_CASTLING};
    DeriveBitboards(root_block);
}
