// How much of the machine the engine takes: memory for its hash tables, and threads.
#pragma once

#include <cstdint>

#include "driver/command_line.h"

struct SizeLimits {
    std::uint64_t least = 0;  // bytes
    std::uint64_t most = 0;
};

// From these, a new time control derives the sizes of both tables.
inline std::int64_t adaptive_nps = 0;  // the engine's speed; 0 leaves the sizes alone
inline SizeLimits adaptive_hash_limits;
inline SizeLimits adaptive_pawn_hash_limits;

void SetHashSize(const CommandLine& command);
void SetPawnHashSize(const CommandLine& command);
void SetAdaptiveHash(const CommandLine& command);

CommandResult SetThreadCount(const CommandLine& command);
void SetThreadGroup(const CommandLine& command);
void SetSmpNice(const CommandLine& command);
void SetSplitAtRoot(const CommandLine& command);
void SetMinSplitNodes(const CommandLine& command);
