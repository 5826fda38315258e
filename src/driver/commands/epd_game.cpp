#include <algorithm>

#include "board/make_move.h"
#include "board/notation.h"
#include "board/setup.h"
#include "common/format.h"
#include "common/game.h"
#include "common/history.h"
#include "common/scoped_value.h"
#include "driver/commands/epd_glue.h"
#include "epd/kit/line.h"
#include "epd/kit/san.h"
#include "epd/kit/slave.h"
#include "platform/files.h"
#include "search/hash_table.h"

namespace {

constexpr int LINE_WIDTH = 80;

struct SanMove {
    std::string san;
    EPDMove move;
};

void PrintMoveList(const EPDMoveList& moves) {
    std::vector<SanMove> sorted;
    for (const EPDMove& move : moves) sorted.push_back({EPDSANEncode(move), move});
    // In byte order piece moves and castling come before pawn moves.
    std::ranges::sort(sorted, {}, &SanMove::san);
    std::string text;
    std::size_t column = 0;
    for (const auto& [san, move] : sorted) {
        if (column + san.size() + 1 < LINE_WIDTH) {
            text += ' ' + san;
            column += san.size() + 1;
        } else {
            text += '\n' + san;
            column = san.size();
        }
    }
    if (column > 0) text += '\n';
    EPDPrint(text);
}

std::optional<std::size_t> KnownTag(const std::string& name) {
    const auto tag = EPDTagIndex(name);
    if (tag) return tag;
    EPDPrintLine("Unknown tag name; available tag names are:");
    std::string names;
    for (const std::string_view known : EPD_TAG_NAMES) names += "   " + std::string(known);
    EPDPrintLine(names);
    return std::nullopt;
}

// The game that the history holds, from the usual array, with the tags of the current game. It is
// the console's game even after slave mode, which leaves the engine where the refereed game ended.
// Nothing when a record names no legal move, such as the pass of a game set up with Black to move.
std::optional<std::string> GamePGN() {
    EPDGame game;
    game.tags = epd_current_game.tags;
    game.result = epd_current_game.result;
    for (int ply = 0; ply < HistoryLength(); ++ply) {
        const auto move = EPDSANDecode(game.position, ReadHistoryRecord(ply));
        if (!move) return std::nullopt;
        EPDGameAddMove(game, *move);
    }
    return EPDGamePGN(game);
}

bool WritePGN(const std::string& path, FileMode mode) {
    const auto text = GamePGN();
    if (!text) return false;
    File file = OpenFile(path, mode);
    if (!file) return false;
    const bool written = WriteText(file.get(), *text);
    return CloseFile(file) && written;
}

// The engine's side of slave mode. Its games begin from the usual array, as the kit's do, and
// leave the console game's history alone.
void StartSlaveGame() {
    ponder = false;
    ForgetPrediction();
    SetupStandardPosition(root_block);
    root_block.killers = {};
    ClearHashTables();
    move_number = 1;
    game_over = false;
}

void PlaySlaveMove(Move move) {
    MakeGameMove(root_block, move, wtm);
    PassTurn();
}

bool PlayOpponentMove(std::string_view text) {
    const Move move = SanToMove(root_block, text, GAME_PLY, wtm, OnError::Report);
    if (move) PlaySlaveMove(move);
    return move != NO_MOVE;
}

std::optional<std::string> RespondWithMove() {
    ForgetPrediction();
    EPDGlueSearch();
    if (last_pv.pathl < ROOT_PLY) return std::nullopt;
    const Move move = last_pv.path[ROOT_PLY];
    std::string san = MoveToSan(root_block, move, GAME_PLY, wtm);
    PlaySlaveMove(move);
    return san;
}

}  // namespace

bool EPDGlueShow(const EPDWords&) {
    EPDPrintLine(EPDPositionText(EPDGlueFromEngine()));
    return true;
}

bool EPDGlueShowMoves(const EPDWords&) {
    const EPDMoveList moves = EPDGenerateLegal(EPDGlueFromEngine());
    if (moves.empty()) {
        EPDPrintLine("No moves are available.");
        return true;
    }
    if (moves.size() == 1) {
        EPDPrintLine("There is 1 move available.");
    } else {
        EPDPrint(Format("There are %d moves available.\n", moves.size()));
    }
    PrintMoveList(moves);
    return true;
}

bool EPDGlueShowTags(const EPDWords&) {
    EPDPrint(EPDGameTagSection(epd_current_game));
    return true;
}

bool EPDGlueShowTag(const EPDWords& words) {
    const auto tag = KnownTag(words[1]);
    if (tag) EPDPrint(EPDGameTagPair(epd_current_game, *tag));
    return tag.has_value();
}

// A word holds no blanks, so an underscore stands for one.
bool EPDGlueSetTag(const EPDWords& words) {
    const auto tag = KnownTag(words[1]);
    if (!tag) return false;
    std::string value = words[2];
    std::ranges::replace(value, '_', ' ');
    epd_current_game.tags[*tag] = value;
    return true;
}

bool EPDGlueShowPGN(const EPDWords&) {
    const auto text = GamePGN();
    if (text) EPDPrint(*text);
    return text.has_value();
}

bool EPDGlueSavePGN(const EPDWords& words) {
    return WritePGN(words[1], FileMode::Write);
}

bool EPDGlueAppendPGN(const EPDWords& words) {
    return WritePGN(words[1], FileMode::Append);
}

bool EPDGlueNotImplemented(const EPDWords&) {
    EPDPrintLine("This command is not yet implemented.");
    return false;
}

bool EPDGlueSlaveMode(const EPDWords& words) {
    const EPDSlaveEngine engine{StartSlaveGame, PlayOpponentMove, RespondWithMove};
    const bool obeyed = EPDSlaveMode(words[1], engine);
    RefreshDisplayPosition();
    return obeyed;
}
