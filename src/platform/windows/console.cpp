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

std::optional<bool> StandardInputReady() {
    static const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    static const bool is_console = PrepareConsole(input);

    DWORD waiting = 0;
    if (is_console) {
        // One event is only the release of the key that ended the last line.
        return GetNumberOfConsoleInputEvents(input, &waiting) && waiting > 1;
    }
    if (PeekNamedPipe(input, nullptr, 0, nullptr, &waiting, nullptr)) return waiting > 0;
    // A pipe that its writer has closed holds the end of the input, which a read returns at once.
    // Any other failure, such as Wine's for a pipe that a Linux program made, tells nothing.
    if (GetLastError() == ERROR_BROKEN_PIPE) return true;
    return std::nullopt;
}

std::optional<std::size_t> ReadUnbuffered(std::FILE* stream, std::span<char> bytes) {
    while (true) {
        const int count = _read(_fileno(stream), bytes.data(), static_cast<unsigned>(bytes.size()));
        if (count >= 0) return count;
        if (errno != EINTR) return std::nullopt;
    }
}
