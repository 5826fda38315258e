/*
 * Looks for a number that is free for both the log and the game record, and makes that pair the
 * current one. Creating a file doubles as the test whether its name is free, and the shared names
 * and handles change only once a number is settled.
 */
#include "common/game_files.h"

#include <algorithm>
#include <climits>
#include <optional>

#include "common/history.h"
#include "common/output.h"
#include "common/paths.h"

namespace {

std::string GameFileName(std::string_view kind, int number) {
    return Format("%s/%s.%03d", log_path, kind, number);
}

// Nothing means that the name is taken.
std::optional<File> CreateUnlessTaken(const std::string& path) {
    File file = OpenFile(path, FileMode::CreateNew);
    // A null file with nothing at that path is a failure of another kind, which is passed on
    // instead of trying further numbers.
    if (!file && FileExists(path)) return std::nullopt;
    return file;
}

}  // namespace

bool OpenNextGameFiles() {
    for (int number = std::max(log_number, 1); number < INT_MAX; ++number) {
        const std::string log_name = GameFileName("log", number);
        const std::string history_name = GameFileName("game", number);
        std::optional<File> log = CreateUnlessTaken(log_name);
        if (!log) continue;
        std::optional<File> history = CreateUnlessTaken(history_name);
        if (!history) {
            // This log was created a moment ago and has no partner, so it goes before the next
            // number is tried.
            if (*log) {
                log->reset();
                RemoveFile(log_name);
            }
            continue;
        }
        log_number = number + 1;
        log_file_name = log_name;
        history_file_name = history_name;
        log_file = std::move(*log);
        if (!*history) return false;
        SwitchHistoryFile(std::move(*history));
        return true;
    }
    return false;
}

void RemoveGameFiles() {
    // Windows can refuse to remove a file that is still open, so both are let go first.
    log_file.reset();
    history_file.reset();
    RemoveFile(log_file_name);
    RemoveFile(history_file_name);
}
