#include "driver/commands/history.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "common/game.h"
#include "common/game_files.h"
#include "common/history.h"
#include "common/output.h"

namespace {

// The rest of a longer line counts as a line of its own.
constexpr std::size_t LONGEST_LOG_LINE = 127;

void StartLogging() {
    log_file.reset();
    history_file.reset();
    if (!OpenNextGameFiles()) Print("ERROR, unable to open game history file.\n");
}

// The last lines of the log, on standard output or into a file. The log is read twice, once to
// count its lines and once to copy the last of them, so that a log of any size costs no memory.
void ListLogTail(int count, const std::string& destination) {
    constexpr std::int64_t MOST_COUNTED = 99'999'999;
    const File log = OpenFile(log_file_name, FileMode::Read);
    if (!log) return Print("ERROR.  unable to read %s\n", log_file_name);
    std::int64_t lines = 0;
    while (lines < MOST_COUNTED && ReadTextLine(log.get(), LONGEST_LOG_LINE)) ++lines;
    File out;
    if (!destination.empty()) {
        out = OpenFile(destination, FileMode::Write);
        if (!out) return Print("ERROR.  unable to open %s\n", destination);
    }
    bool written = SeekFile(log.get(), 0);
    for (std::int64_t skipped = 0; skipped < lines - count; ++skipped)
        ReadTextLine(log.get(), LONGEST_LOG_LINE);
    for (std::int64_t listed = 0; listed < std::min<std::int64_t>(count, lines); ++listed) {
        auto line = ReadTextLine(log.get(), LONGEST_LOG_LINE);
        if (!line) break;
        std::ranges::replace(*line, '\r', ' ');
        written &= WriteText(out ? out.get() : stdout, *line + "\n");
    }
    if (out) written &= CloseFile(out);
    if (!written)
        Print("ERROR.  unable to write %s\n", destination.empty() ? "output" : destination);
}

}  // namespace

void SetLogging(const CommandLine& command) {
    if (command.size() < 2) return Print("usage:  log on|off|n [filename]\n");
    const std::string& option = command[1];
    if (option == "on") return StartLogging();
    if (option == "off") {
        RemoveGameFiles();
        log_file_name.clear();
        history_file_name.clear();
        return;
    }
    if (std::isdigit(static_cast<unsigned char>(option[0]))) {
        // Only before the first pair is open.
        if (log_number == 0) log_number = command.Number(1);
        return;
    }
    ListLogTail(command.Number(1), command.FileName(2));
}

void ShowHistory() {
    Print("    white       black\n");
    const int plies = GamePly();
    for (int ply = 0; ply < plies; ++ply) {
        if (ply % 2 == 0) Print("%3d", ply / 2 + 1);
        Print("  %-10s", ReadHistoryRecord(ply));
        if (ply % 2 == 1) Print("\n");
    }
    if (wtm == BLACK) Print("  ...\n");
}

void SetPgnTag(const CommandLine& command) {
    struct Tag {
        std::string_view name;
        std::string& value;
        bool many_words;
    };
    const Tag tags[] = {
        {"Event", pgn_event, true},         {"Site", pgn_site, true},
        {"White", pgn_white, true},         {"Black", pgn_black, true},
        {"Round", pgn_round, false},        {"WhiteElo", pgn_white_elo, false},
        {"BlackElo", pgn_black_elo, false},
    };
    // A value may hold slashes and equals signs.
    const CommandLine words = command.SplitAt(MOVE_DELIMITERS);
    if (words.size() < 3) return Print("usage:  pgn <tag> <value>\n");
    for (const Tag& tag : tags) {
        if (words[1] != tag.name) continue;
        std::string value = words[2];
        if (tag.many_words) {
            value.clear();
            for (int i = 2; i < words.size(); ++i) value += words[i] + " ";
        }
        tag.value = CutTag(value);
    }
}
