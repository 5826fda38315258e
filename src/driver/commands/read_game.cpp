#include "driver/commands/read_game.h"

#include "board/notation.h"
#include "board/pgn.h"
#include "board/setup.h"
#include "book/learning.h"
#include "common/clocks.h"
#include "common/game.h"
#include "common/input.h"
#include "common/output.h"
#include "driver/commands/positions.h"
#include "driver/interpreter.h"
#include "platform/files.h"

namespace {

constexpr std::string_view END_OF_TYPING = "exit";
constexpr int MOVES_A_LINE = 8;

PgnSource TypedSource() {
    return []() -> std::string {
        const std::optional<std::string> line = ReadLine();
        return line ? *line + "\n" : "";
    };
}

// Each item is asked for with the move that it may be, also the second on a line.
void PromptForItem() {
    PrintText(Format("read.%s(%d): ", ColourName(wtm), move_number));
}

// The tags that the game's record keeps; the others are not kept.
void KeepTags(const PgnGame& game) {
    const std::pair<std::string_view, std::string*> tags[] = {
        {"Event", &pgn_event},        {"Site", &pgn_site},          {"Round", &pgn_round},
        {"White", &pgn_white},        {"WhiteElo", &pgn_white_elo}, {"Black", &pgn_black},
        {"BlackElo", &pgn_black_elo}, {"Result", &pgn_result},
    };
    for (const auto& [name, value] : tags) {
        const auto found = game.tags.find(std::string(name));
        if (found != game.tags.end()) *value = CutTag(found->second);
    }
}

// A FEN tag starts the game over from its position as "setboard" does; a refused one gives the
// usual array, which the moves are then played on.
void SetUpStart(const PgnGame& game) {
    if (game.tags.contains("FEN")) ExecuteCommand("setboard " + game.Tag("FEN"));
}

void PlayMoves(PgnReader& reader, bool echo) {
    while (const PgnItem* const token = reader.NextToken()) {
        if (token->text == END_OF_TYPING) return;
        const Move move = PgnTokenToMove(root_block, token->text, wtm);
        if (!move) continue;
        const Colour mover = wtm;
        if (echo) {
            const bool ends_line = mover == BLACK && move_number % MOVES_A_LINE == 0;
            Print("%s %s", MoveToSan(root_block, move, GAME_PLY, mover), ends_line ? "\n" : "");
        }
        PlayGameMove(move);
        UpdateClockAfterMove(0, mover);
    }
}

}  // namespace

void ReadGame(const CommandLine& command) {
    const CommandLine words = command.SplitAt(KEEP_PATH_LISTS);
    const bool appends = words[0] == "reada";
    ForgetPrediction();
    File file;
    if (words.size() > 1) {
        file = OpenFile(words[1], FileMode::Read);
        if (!file) return Print("file %s does not exist.\n", words[1]);
    } else {
        Print("type \"exit\" to terminate.\n");
    }
    // The book moves of the game that is replaced have nothing to learn from this one.
    if (!appends) {
        SetupInitialPosition(root_block);
        RestartGameFromBoard();
        game_over = false;
        tc_moves_remaining = {tc_moves, tc_moves};
        ForgetBookMoves();
    }

    PgnReader reader =
        file ? PgnReader(FileSource(file.get())) : PgnReader(TypedSource(), PromptForItem);
    const std::optional<PgnGame> game = reader.NextGame();
    if (!game) return;
    SetUpStart(*game);
    KeepTags(*game);
    PlayMoves(reader, file != nullptr);
    if (file) Print("\n");
    if (file && std::ferror(file.get())) {
        PrintMasked(SHOW_ALWAYS, "ERROR!  unable to read %s\n", words[1]);
    }
    moves_out_of_book = 0;
    Print("NOTICE: %d moves to next time control\n", tc_moves_remaining[root_wtm]);
    root_wtm = Opponent(wtm);
}
