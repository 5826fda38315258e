/*
 * Plays games on a referee's orders. EPDComm gets a callback that passes each command to Obey,
 * which runs one handler on the shared SlaveState; a false result reports failure. A move goes to
 * the engine first, is then decoded against the kit's own position, recorded on the history file
 * and last added to the game, so that both sides hold the same position. Reset must come before
 * the commands that need a game, and again after Conclude, which saves the PGN and drops the game.
 */
#include "epd/kit/slave.h"

#include <cstdio>

#include "epd/kit/referee.h"
#include "epd/kit/san.h"
#include "platform/files.h"
#include "platform/process.h"

namespace {

// A record of the history file: the move right-aligned in nine characters, and a line feed.
constexpr int HISTORY_RECORD = 10;

// Lives for one call of EPDSlaveMode. The engine is only referred to, so it must outlive the
// state.
struct SlaveState {
    const EPDSlaveEngine& engine;
    std::string history_name, games_name;
    File history{};
    std::optional<EPDGame> game{};  // none before the first "reset" and after a "conclude"
};

// A move has its record at the place of its ply, so that a record may be written again.
bool RecordMove(SlaveState& slave, const std::string& san) {
    const EPDPosition& before = slave.game->position;
    // Plies count from 0: Black's move 3 gives 2 * 2 + 1 = 5, so its record starts at byte 50.
    const int ply = 2 * (before.fullmove_number - 1) + (before.active_color == EPDColor::Black);
    char record[HISTORY_RECORD + 1];
    std::snprintf(record, sizeof record, "%9s\n", san.c_str());
    // The flush hands each record to the system at once, so the file is current during the game
    // and a failed write shows here.
    return SeekFile(slave.history.get(), std::uint64_t{HISTORY_RECORD} * ply) &&
           WriteText(slave.history.get(), record) && std::fflush(slave.history.get()) == 0;
}

bool AddMove(SlaveState& slave, const EPDMove& move) {
    // The record comes first because its place is computed from the position before the move. If
    // writing fails, the game stays as it was.
    if (!RecordMove(slave, EPDSANEncode(move))) return false;
    EPDGameAddMove(*slave.game, move);
    return true;
}

// The engine judges the move first, and says so when it is illegal.
bool PlayOpponentMove(SlaveState& slave, const EPDRecord& record) {
    const auto text = EPDFirstOperand(record, "sm");
    if (!text || !slave.engine.play(*text)) return false;
    // The kit reads the text on its own, so a move that the engine accepted still fails if it
    // names no legal move here.
    const auto move = EPDSANDecode(slave.game->position, *text);
    return move && AddMove(slave, *move);
}

bool Respond(SlaveState& slave, const EPDRecord& record, std::optional<EPDRecord>& reply) {
    if (EPDFindOperation(record, "sm") && !PlayOpponentMove(slave, record)) return false;
    // Copied after the opponent's move and before the engine's, because AddMove changes the game
    // while the reply needs the position that was answered.
    const EPDPosition before = slave.game->position;
    std::optional<EPDMove> move;
    // After mate or stalemate the engine is not asked, and the reply goes out without a move,
    // which is no failure.
    if (!EPDGenerateLegal(before).empty()) {
        const auto text = slave.engine.respond();
        if (text) move = EPDSANDecode(before, *text);
        if (!move || !AddMove(slave, *move)) return false;
    }
    reply = EPDReplyRecord(before, move);
    return true;
}

// The file is closed before it is removed, since Windows refuses to remove an open one. Without a
// game this does no harm: the result of the removal is ignored.
void DropGame(SlaveState& slave) {
    slave.history.reset();
    RemoveFile(slave.history_name);
    slave.game.reset();
}

bool Reset(SlaveState& slave) {
    slave.engine.new_game();
    DropGame(slave);
    slave.history = OpenFile(slave.history_name, FileMode::Write);
    slave.game.emplace();
    return slave.history != nullptr;
}

// The game is dropped even when it cannot be saved.
bool Conclude(SlaveState& slave) {
    File games = OpenFile(slave.games_name, FileMode::Append);
    // Buffered text may fail to arrive only at closing, so CloseFile has its say in the result.
    // After a failed write the destructor closes the file instead.
    const bool saved = games && WriteText(games.get(), EPDGamePGN(*slave.game)) && CloseFile(games);
    DropGame(slave);
    return saved;
}

bool Inform(SlaveState& slave, const EPDRecord& record) {
    const EPDOperation* ptp = EPDFindOperation(record, "ptp");
    if (ptp) EPDGameTagsFromPTP(*slave.game, *ptp);
    return ptp != nullptr;
}

bool Obey(SlaveState& slave, EPDRefcom command, const EPDRecord& record,
          std::optional<EPDRecord>& reply) {
    // Guards the handlers below that dereference the game.
    const bool in_game = slave.game.has_value();
    switch (command) {
        case EPDRefcom::Reset: return Reset(slave);
        case EPDRefcom::Disconnect: DropGame(slave); return true;
        case EPDRefcom::Fault: std::fputs("EPDCommHandler: refcom fault\n", stdout); return false;
        case EPDRefcom::Conclude: return in_game && Conclude(slave);
        case EPDRefcom::Execute: return in_game && PlayOpponentMove(slave, record);
        case EPDRefcom::Respond: return in_game && Respond(slave, record, reply);
        case EPDRefcom::Inform: return in_game && Inform(slave, record);
    }
    return false;
}

}  // namespace

std::string EPDSlaveFileName(char kind, std::string_view extension) {
    char name[16];
    // Process 1234 gives "h01234."; from 32768 up the short turns negative, so 40000 gives
    // "h-25536.".
    std::snprintf(name, sizeof name, "%c%05hd.", kind, static_cast<short>(ProcessId() & 0xffff));
    return name + std::string(extension);
}

bool EPDSlaveMode(const std::string& base_name, const EPDSlaveEngine& engine,
                  std::string_view directory) {
    std::fputs("Pelmor slave mode begin\n", stdout);
    SlaveState slave{engine, JoinPath(directory, EPDSlaveFileName('h', "pml")),
                     JoinPath(directory, EPDSlaveFileName('c', "pgn"))};
    const bool obeyed = EPDComm(base_name, [&](EPDRefcom command, const EPDRecord& record,
                                               std::optional<EPDRecord>& reply) {
        return Obey(slave, command, record, reply);
    });
    // Only closes the file: the history of a game that a failure cut short stays on disk, while a
    // disconnect has already removed it through DropGame.
    slave.history.reset();
    std::fputs("Pelmor slave mode end\n", stdout);
    return obeyed;
}
