#include "common/output.h"

#include <string>
#include <utility>

#include "common/clocks.h"
#include "common/game.h"
#include "common/game_files.h"

namespace {

bool WriteAtOnce(std::FILE* stream, std::string_view text) {
    const bool written = WriteText(stream, text);
    return std::fflush(stream) == 0 && written;
}

bool output_failure_logged = false;

// The HeldOutputs alive, and what standard output keeps back until the last of them ends.
int holds = 0;
std::string held;

// A slow disk must not lose a fast game.
bool ShortOfTime() {
    return search_time_limit < 100 && tc_time_remaining[root_wtm] <= 6000;
}

}  // namespace

// A GUI that has gone, or an output that was closed, leaves the engine to play on and the log to
// tell why nothing more was heard, as soon as there is a log.
void PrintText(std::string_view text) {
    if (holds > 0) {
        held += text;
        return;
    }
    if (WriteAtOnce(stdout, text) || output_failure_logged || !log_file) return;
    output_failure_logged = true;
    LogText("ERROR, unable to write to standard output.\n");
}

void PrintMaskedText(unsigned mask, std::string_view text) {
    if (Shown(mask)) PrintText(text);
    if (mask == SHOW_ALWAYS || !ShortOfTime()) LogText(text);
}

HeldOutput::HeldOutput() {
    ++holds;
}

HeldOutput::~HeldOutput() {
    if (--holds > 0 || held.empty()) return;
    PrintText(std::exchange(held, {}));
}

// A log that a full disk cuts short ends there, rather than going on with a gap in it, and the
// game goes on without it.
void LogText(std::string_view text) {
    if (!log_file || std::ferror(log_file.get()) || WriteAtOnce(log_file.get(), text)) return;
    PrintText(
        Format("ERROR, unable to write to %s, the log of this game ends here.\n", log_file_name));
}
