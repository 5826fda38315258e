/*
 * Sets up, mirrors, saves and loads positions on the root board. A FEN, typed or found under a
 * title in a file, ends up in StartGameFromFen, which loads the board and then starts a new game
 * record from it. StartGameFromBoard stores the starting FEN and RestartGameFromBoard resets the
 * move number and the history, so the board must be in place before either is called. Flip and
 * Flop change the board in place and leave the game record alone.
 */
#include "driver/commands/positions.h"

#include <algorithm>

#include "board/fen.h"
#include "board/setup.h"
#include "common/game.h"
#include "common/history.h"
#include "common/output.h"
#include "driver/commands/game_record.h"
#include "driver/interpreter.h"
#include "platform/files.h"

namespace {

// The rest of a longer line is read as a line of its own.
constexpr std::size_t LONGEST_POSITION_LINE = 127;

// The first setboard line after the title; the end of the file means that there is none.
std::optional<std::string> FindTitledPosition(std::FILE* file, std::string_view title) {
    const auto first_word = [](const std::string& line) -> std::string {
        const Words words = TokenizeLine(line, " \t;");
        return words.empty() ? "" : words[0];
    };
    bool titled = false;
    while (auto line = ReadTextLine(file, LONGEST_POSITION_LINE)) {
        // Files with CRLF line ends would otherwise leave a carriage return in the text that is
        // matched and later run as a command.
        std::ranges::replace(*line, '\r', ' ');
        if (!titled) {
            titled = first_word(*line) == "title" && Contains(*line, title);
        } else if (first_word(*line) == "setboard") {
            return line;
        }
    }
    return std::nullopt;
}

// Swaps two squares whose numbers differ by the XOR mask, so a caller must visit just one square
// of each pair; a second visit would undo the swap. With FILE_H as the mask, B1 (1) pairs with G1
// (1 ^ 7 = 6). Negating a man changes its colour.
void Mirror(Square square, int mirror, bool change_colour) {
    BySquare<Man>& board = root_block.position.board;
    const auto change = [&](Man man) { return change_colour ? static_cast<Man>(-man) : man; };
    const Man first = board[square];
    board[square] = change(board[square ^ mirror]);
    board[square ^ mirror] = change(first);
}

void MirrorEnPassant(int mirror) {
    std::int16_t& square = root_block.status[GAME_PLY].enpassant;
    // NO_ENPASSANT is a marker, not a square, and the XOR would turn it into something else.
    if (square != NO_ENPASSANT) square = static_cast<std::int16_t>(square ^ mirror);
}

}  // namespace

bool StartGameFromFen(std::string_view fen) {
    const bool accepted = LoadFen(root_block, fen);
    // Runs for a refused FEN too, so the record matches whatever board LoadFen left.
    StartGameFromBoard();
    game_over = false;
    return accepted;
}

void StartGameFromBoard() {
    initial_position = FormatFen({root_block.position.board, root_block.status[GAME_PLY], wtm});
    RestartGameFromBoard();
}

void RestartGameFromBoard() {
    move_number = 1;
    ClearHistory();
    // ReplayGame starts with White to move, so a pass must fill White's first ply; without it
    // Black's first move would be read as White's.
    if (wtm == BLACK) WriteHistoryRecord(0, PASS_RECORD);
    ForgetPrediction();
}

void StartGameFromUsualArray() {
    SetupStandardPosition(root_block);
    RestartGameFromBoard();
    // An empty string stands for the usual array, which is why this calls RestartGameFromBoard and
    // not StartGameFromBoard, which would store a FEN.
    initial_position.clear();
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
    // A1 to H4 is one half of the board; the XOR with A8 reaches the other half.
    for (Square square = A1; square < A5; ++square) Mirror(square, A8, true);
    MirrorEnPassant(A8);
    auto& castle = root_block.status[GAME_PLY].castle;
    std::swap(castle[WHITE], castle[BLACK]);
    wtm = Opponent(wtm);
    // Mirror changes only the board array, so the bitboards must be derived again once all the
    // swaps are done.
    DeriveBitboards(root_block);
}

void Flop() {
    for (Square square = A1; square <= H8; ++square) {
        if (FileOf(square) < FILE_E) Mirror(square, FILE_H, false);
    }
    MirrorEnPassant(FILE_H);
    // A king on E1 (file 4) lands on D1 (4 ^ 7 = 3), so the old rights no longer fit.
    root_block.status[GAME_PLY].castle = {NO_CASTLING, NO_CASTLING};
    DeriveBitboards(root_block);
}

void SavePosition(const CommandLine& command) {
    const std::string line = "setboard " + FormatFen(display_position) + "\n";
    const std::string path = command.FileName(1);
    if (path == "*") {
        initial_position = FormatFen(display_position);
        return;
    }
    if (path.empty()) {
        PrintText(line);
    } else if (!SaveText(path, line + "exit\n")) {
        return;
    }
    Print("FEN save complete.\n");
}

void LoadTitledPosition(const CommandLine& command) {
    const CommandLine words = command.SplitAt(KEEP_PATH_LISTS);
    if (words.size() < 3) return Print("usage:  load <filename> <title>\n");
    const File file = OpenFile(words[1], FileMode::Read);
    if (!file) return Print("file does not exist.\n");
    // The line runs as an ordinary command, so it restarts the game as a typed "setboard" does. If
    // the title is not found, nothing is changed or printed.
    if (const auto setboard = FindTitledPosition(file.get(), words[2])) ExecuteCommand(*setboard);
}
