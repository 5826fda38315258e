// Where the engine's words go: to standard output, as far as the user wants to see their class, and
// to the log file. Everything is flushed at once, since a GUI may be waiting for it.
#pragma once

#include <string_view>

#include "common/format.h"
#include "common/types.h"
#include "platform/files.h"

enum OutputClass : unsigned {
    SHOW_TIME = 1,
    SHOW_CHANGES = 2,    // a new best move within an iteration
    SHOW_VARIATION = 4,  // the line at the end of an iteration
    SHOW_STATISTICS = 8,
    SHOW_MORE_STATISTICS = 16,
    SHOW_PROGRESS = 32,  // the root move being searched
    SHOW_MOVE_NUMBERS = 64,
    SHOW_GENERAL = 128,
    SHOW_NODE_COUNTS = 256,  // of the root moves, after each iteration
    SHOW_ROOT_SCORES = 512,  // of the root moves, before the first
    SHOW_ALWAYS = 4095,      // protocol lines, results and errors: no command clears the top bits
};

inline unsigned display_options = SHOW_ALWAYS & ~(SHOW_NODE_COUNTS | SHOW_ROOT_SCORES);
inline bool xboard_mode = false;
inline File log_file;

inline bool Shown(unsigned mask) {
    return (display_options & mask) != 0;
}

constexpr std::string_view ColourName(Colour side) {
    return side == WHITE ? "White" : "Black";
}
constexpr std::string_view LowerCaseName(Colour side) {
    return side == WHITE ? "white" : "black";
}

void PrintText(std::string_view text);
void PrintMaskedText(unsigned mask, std::string_view text);
void LogText(std::string_view text);

// While one lives, what goes to standard output is kept, and written at once when the last one
// ends: lines that a GUI must have together, such as a move and the claim that it makes, cannot
// then be parted by the GUI's next line. The log is written as before.
class HeldOutput {
public:
    HeldOutput();
    ~HeldOutput();
    HeldOutput(const HeldOutput&) = delete;
    HeldOutput& operator=(const HeldOutput&) = delete;
};

// To standard output only.
template <typename... Args>
void Print(FormatString<Args...> format, const Args&... args) {
    PrintText(Format<Args...>(format, args...));
}

// To standard output if one of the mask's classes is shown, and to the log.
template <typename... Args>
void PrintMasked(unsigned mask, FormatString<Args...> format, const Args&... args) {
    PrintMaskedText(mask, Format<Args...>(format, args...));
}

// To the log only.
template <typename... Args>
void Log(FormatString<Args...> format, const Args&... args) {
    LogText(Format<Args...>(format, args...));
}
