#include "common/output.h"

#include "common/clocks.h"
#include "common/game.h"

namespace {

void WriteAtOnce(std::FILE* stream, std::string_view text) {
    WriteText(stream, text);
    std::fflush(stream);
}

// A slow disk must not lose a fast game.
bool ShortOfTime() {
    return search_time_limit < 100 && tc_time_remaining[root_wtm] <= 6000;
}

}  // namespace

void PrintText(std::string_view text) {
    WriteAtOnce(stdout, text);
}

void PrintMaskedText(unsigned mask, std::string_view text) {
    if (Shown(mask)) PrintText(text);
    if (mask == SHOW_ALWAYS || !ShortOfTime()) LogText(text);
}

void LogText(std::string_view text) {
    if (log_file) WriteAtOnce(log_file.get(), text);
}
