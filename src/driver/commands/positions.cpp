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

// The first setboard line after the title; the end of the file means that there is none.
std::optional<std::string> FindTitledPosition(std::FILE* file, std::string_view title) {
    const auto first_word = [](const std::string& line) -> std::string {
        const Words words = TokenizeLine(line, " \t;");
        return words.empty() ? "" : words[0];
    };
    bool titled = false;
    while (auto line = ReadTextLine(file)) {
        std::ranges::replace(*line, '\r', ' ');
        if (!titled) {
            titled = first_word(*line) == "title" && Contains(*line, title);
        } else if (first_word(*line) == "setboard") {
            return line;
        }
    }
    return std::nullopt;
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
    if (const auto setboard = FindTitledPosition(file.get(), words[2])) ExecuteCommand(*setboard);
}
