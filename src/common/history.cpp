#include "common/history.h"

#include <algorithm>
#include <map>

#include "common/format.h"
#include "common/game.h"

namespace {

constexpr std::uint64_t RECORD_SIZE = 10;

// Sparse, because the user may set any move number.
std::map<int, std::string> records;
int length = 0;

void Mirror(int ply, std::string_view move) {
    if (!history_file || !SeekFile(history_file.get(), ply * RECORD_SIZE)) return;
    WriteText(history_file.get(), Format("%9s\n", move));
    std::fflush(history_file.get());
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
    for (const auto& [ply, move] : records) {
        if (ply < GamePly()) Mirror(ply, move);
    }
}

void RecordPass() {
    if (ReadHistoryRecord(GamePly() - 1) == PASS_RECORD) {
        if (wtm == WHITE) --move_number;
        wtm = Opponent(wtm);
    } else {
        WriteHistoryRecord(GamePly(), PASS_RECORD);
        PassTurn();
    }
}
