#include "platform/console.h"

#include <conio.h>
#include <io.h>
#include <windows.h>

#include <cerrno>

namespace {

// Returns false for a pipe or a file. A console is told to report keys only.
bool PrepareConsole(HANDLE input) {
    DWORD mode = 0;
    if (!GetConsoleMode(input, &mode)) return false;
    SetConsoleMode(input, mode & ~(ENABLE_MOUSE_INPUT | ENABLE_WINDOW_INPUT));
    FlushConsoleInputBuffer(input);
    return true;
}

}  // namespace

bool StandardInputIsTerminal() {
    return _isatty(_fileno(stdin)) != 0;
}

bool KeyboardHit() {
    return _kbhit() != 0;
}

bool StandardInputReady() {
    static const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    static const bool is_console = PrepareConsole(input);

    DWORD waiting = 0;
    if (!is_console) {
        return !PeekNamedPipe(input, nullptr, 0, nullptr, &waiting, nullptr) || waiting > 0;
    }
    // One event is only the release of the key that ended the last line.
    return GetNumberOfConsoleInputEvents(input, &waiting) && waiting > 1;
}

std::optional<std::size_t> ReadUnbuffered(std::FILE* stream, std::span<char> bytes) {
    while (true) {
        const int count = _read(_fileno(stream), bytes.data(), static_cast<unsigned>(bytes.size()));
        if (count >= 0) return count;
        if (errno != EINTR) return std::nullopt;
    }
}
