// Standard input, read without the library's buffering, so that what a poll reports and what a read
// delivers are the same bytes.
#pragma once

#include <cstddef>
#include <cstdio>
#include <optional>
#include <span>

bool StandardInputIsTerminal();

// Has the person at the terminal typed something?
bool KeyboardHit();

// Has a GUI sent something? The end of the input counts, so that the reader gets to see it.
// Nothing means that standard input cannot be asked without reading it: only a read on a thread of
// its own may then wait for it.
std::optional<bool> StandardInputReady();

// Waits for some bytes and returns their number: 0 at the end of the stream, nothing on an error.
std::optional<std::size_t> ReadUnbuffered(std::FILE* stream, std::span<char> bytes);
