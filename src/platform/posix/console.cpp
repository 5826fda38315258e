/*
 * Polls and reads standard input by its descriptor, below the buffer of stdio.
 */
#include "platform/console.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace {

constexpr int AT_ONCE = 0;
constexpr int FOR_EVER = -1;

bool WaitForInput(int descriptor, int milliseconds) {
    // A hang-up also makes poll return more than 0, so the end of the input counts as ready. A
    // timeout or a failed poll gives false.
    pollfd request{descriptor, POLLIN, 0};
    return poll(&request, 1, milliseconds) > 0;
}

}  // namespace

bool StandardInputIsTerminal() {
    return isatty(STDIN_FILENO) != 0;
}

bool KeyboardHit() {
    return WaitForInput(STDIN_FILENO, AT_ONCE);
}

std::optional<bool> StandardInputReady() {
    return WaitForInput(STDIN_FILENO, AT_ONCE);
}

std::optional<std::size_t> ReadUnbuffered(std::FILE* stream, std::span<char> bytes) {
    // Tries again after a signal interrupted the read, or once a non-blocking stream has something
    // to read; other errors end it.
    while (true) {
        const ssize_t count = read(fileno(stream), bytes.data(), bytes.size());
        if (count >= 0) return count;
        if (errno == EAGAIN) {
            WaitForInput(fileno(stream), FOR_EVER);  // the parent left the pipe non-blocking
        } else if (errno != EINTR) {
            return std::nullopt;
        }
    }
}
