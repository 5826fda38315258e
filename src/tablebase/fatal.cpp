#include "tablebase/fatal.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace {

// The log file is flushed with the rest. Nothing else is cleaned up: other threads may still be
// waiting for work, and the tables are read-only files.
[[noreturn]] void EndWithFailure(std::string_view message) {
    std::fwrite("*** ", 1, 4, stdout);
    std::fwrite(message.data(), 1, message.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(nullptr);
    std::_Exit(EXIT_FAILURE);
}

}  // namespace

void TbFatalMessage(std::string_view message) {
    EndWithFailure(message);
}

// The text is put together on the stack, as there may be no memory left for it anywhere else.
void TbOutOfMemory(std::size_t bytes) {
    constexpr std::string_view before = "Cannot allocate ";
    constexpr std::string_view after = " bytes of memory";
    char text[before.size() + 20 + after.size()];
    char* end = before.copy(text, before.size()) + text;
    end = std::to_chars(end, text + sizeof(text), bytes).ptr;
    end += after.copy(end, after.size());
    EndWithFailure({text, static_cast<std::size_t>(end - text)});
}
