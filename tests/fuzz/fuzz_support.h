// What every fuzz target shares: the engine's tables, a directory of its own to write in, and the
// input as text or as a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Builds the tables that the board and the evaluation need, once.
void PrepareBoard();

// Makes a fresh directory the current one, once, and returns its path. Everything a target writes
// goes there.
const std::string& ScratchPath();

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Starts the engine as the program does, once, with everything it reads and writes in the scratch
// directory and a small hash table; then empties its log.
void StartEngine();

// Writes the input to the named file in the scratch directory and returns its path.
std::string WriteScratchFile(std::string_view name, std::string_view contents);
