/*
 * Keeps the moves in a map by ply and copies each write to a file of fixed-size records.
 * WriteHistoryRecord updates the map before Mirror touches the disk, so a write error costs the
 * file and not the game. SwitchHistoryFile fills a new file from the map.
 */
#include "common/history.h"

#include <algorithm>
#include <map>

#include "common/format.h"
#include "common/game.h"
#include "common/game_files.h"
#include "common/output.h"

namespace {

// Nine characters, padded on the left, and a line feed: ply 3 begins at byte 30.
constexpr std::uint64_t RECORD_SIZE = 10;

// Sparse, because the user may set any move number.
std::map<int, std::string> records;
int length = 0;
bool mirror_failed = false;  // since the file was opened; the game in memory goes on

void Mirror(int ply, std::string_view move) {
    std::FILE* const file = history_file.get();
    if (!file || mirror_failed) return;
    if (SeekFile(file, ply * RECORD_SIZE) && WriteText(file, Format("%9s\n", move)) &&
        std::fflush(file) == 0) {
        return;
    }
    mirror_failed = true;
    PrintMasked(SHOW_ALWAYS, "ERROR, unable to write to %s, the game goes on without it.\n",
                history_file_name);
}

}  // namespace

void WriteHistoryRecord(int ply, std::string_view move) {
    records[ply] = move;
    length = ply + 1;
    Mirror(ply, move);
}

std::string ReadHistoryRecord(int ply) {
    const auto record = records.find(ply);
    return record == records.end() ? "" : record->second;
}

int HistoryLength() {
    return length;
}

void EndHistoryAt(int plies) {
    length = plies;
}

void ClearHistory() {
    records.clear();
    length = 0;
}

void SwitchHistoryFile(File file) {
    history_file = std::move(file);
    // Must come before the loop, since Mirror returns at once while this is set.
    mirror_failed = false;
    for (const auto& [ply, move] : records) {
        if (ply < GamePly()) Mirror(ply, move);
    }
}

void RecordPass() {
    if (ReadHistoryRecord(GamePly() - 1) == PASS_RECORD) {
        // White to move means that the pass taken back was Black's, which had completed a move.
        if (wtm == WHITE) --move_number;
        wtm = Opponent(wtm);
    } else {
        WriteHistoryRecord(GamePly(), PASS_RECORD);
        PassTurn();
    }
}
