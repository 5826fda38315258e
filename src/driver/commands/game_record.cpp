#include "driver/commands/game_record.h"

#include "board/fen.h"
#include "board/pgn.h"
#include "common/game.h"
#include "common/history.h"
#include "common/output.h"
#include "platform/clock.h"
#include "platform/files.h"

namespace {

constexpr std::size_t MOVETEXT_WIDTH = 60;  // a line is ended once it is this long

// The usual array after White has passed, for a game that begins with Black to move.
constexpr std::string_view STANDARD_FEN_BLACK_TO_MOVE =
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 0 1";

// A name may hold anything that a person types.
std::string Tag(std::string_view name, std::string_view value) {
    return Format("[%s \"%s\"]\n", name, EscapeTagValue(value));
}

std::string TagLines() {
    const std::tm today = LocalTime(TimeNow());
    return Tag("Event", pgn_event) + Tag("Site", pgn_site) +
           Tag("Date",
               Format("%4d.%02d.%02d", today.tm_year + 1900, today.tm_mon + 1, today.tm_mday)) +
           Tag("Round", pgn_round) + Tag("White", pgn_white) + Tag("WhiteElo", pgn_white_elo) +
           Tag("Black", pgn_black) + Tag("BlackElo", pgn_black_elo) + Tag("Result", pgn_result);
}

// A move number that was set by hand may claim more moves than the history holds; the text then
// ends where the history does.
std::string Movetext(int first_ply) {
    std::string text;
    std::string line = first_ply % 2 == 1 ? "1... " : "";
    for (int ply = first_ply; ply < GamePly(); ++ply) {
        const std::string move = ReadHistoryRecord(ply);
        if (move.empty()) break;
        if (ply % 2 == 0) line += Format("%d. ", ply / 2 + 1);
        line += move + " ";
        if (line.size() >= MOVETEXT_WIDTH) {
            line.pop_back();
            text += line + "\n";
            line.clear();
        }
    }
    return text + line + pgn_result + "\n";
}

std::string GameText() {
    const bool begins_with_pass = GamePly() > 0 && ReadHistoryRecord(0) == PASS_RECORD;
    std::string text = TagLines();
    if (!initial_position.empty() || begins_with_pass) {
        // The tag wants all six fields; the game is counted from its first move.
        const std::string fen = initial_position.empty() ? std::string(STANDARD_FEN_BLACK_TO_MOVE)
                                                         : initial_position + " 0 1";
        text += Tag("FEN", fen);
        text += Tag("SetUp", "1");
    }
    return text + "\n" + Movetext(begins_with_pass ? 1 : 0);
}

}  // namespace

bool SaveText(const std::string& path, std::string_view text) {
    File file = OpenFile(path, FileMode::Write);
    if (!file) {
        Print("unable to open %s for write.\n", path);
        return false;
    }
    const bool written = WriteText(file.get(), text);
    if (CloseFile(file) && written) return true;
    Print("ERROR!  unable to write to %s\n", path);
    return false;
}

void SaveGame(const CommandLine& command) {
    const std::string path = command.FileName(1);
    if (path.empty()) {
        PrintText(GameText());
    } else if (!SaveText(path, GameText())) {
        return;
    }
    Print("PGN save complete.\n");
}

void ShowTags() {
    PrintText(TagLines());
}
