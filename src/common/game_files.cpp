#include "common/game_files.h"

#include "common/history.h"
#include "common/output.h"
#include "common/paths.h"

namespace {

// Beyond it, numbers are counted on without looking for files.
constexpr int LAST_NUMBER_PROBED = 299;

std::string GameFileName(std::string_view kind, int number) {
    return Format("%s/%s.%03d", log_path, kind, number);
}

}  // namespace

int NextLogFileNumber() {
    if (log_number == 0) {
        log_number = 1;
        while (log_number <= LAST_NUMBER_PROBED && FileExists(GameFileName("log", log_number))) {
            ++log_number;
        }
    }
    return log_number++;
}

bool OpenNextGameFiles() {
    const int number = NextLogFileNumber();
    log_file_name = GameFileName("log", number);
    history_file_name = GameFileName("game", number);
    log_file = OpenFile(log_file_name, FileMode::Write);
    File history = OpenFile(history_file_name, FileMode::Write);
    if (!history) return false;
    SwitchHistoryFile(std::move(history));
    return true;
}
