// The endgame tablebases: where the engine finds them, and how much of them it keeps in memory.
#pragma once

#include <cstdint>

#include "common/types.h"
#include "driver/command_line.h"

inline bool egtb_initialized = false;  // tables were found, and the search may probe them

// What the tables get when the memory asked for cannot be had.
constexpr std::uint64_t DEFAULT_EGTB_CACHE_BYTES = 1'048'576;
inline std::uint64_t egtb_cache_size = DEFAULT_EGTB_CACHE_BYTES;  // bytes of blocks kept in memory

// "cache <size>": the memory for blocks of the tables.
void SetTablebaseCache(const CommandLine& command);

// "egtb": finds the tables the first time; later shows the best line of play from the game's
// position, or with a number limits the men of the positions that are looked up.
CommandResult Tablebases(const CommandLine& command);

// The moves that the tables find best from the game's position, as far as they reach.
void DisplayTablebaseLine(Colour side);
