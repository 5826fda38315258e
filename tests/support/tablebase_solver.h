// Solves endings of up to four men by retrograde analysis, and writes their tablebase files.
#pragma once

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "support/endings.h"
#include "support/scratch_directory.h"

namespace endings {

// The plies to mate with best play: odd when the side to move wins, even when it loses, and nothing
// for a draw. Whatever this has to solve is kept for later calls.
std::optional<int> PliesToMate(const Ending& ending);

// The contents of the plain file of one side of a table.
std::string SolveTable(const TbDescriptor& table, int side);

enum class Packing { Plain, Compressed };

void WriteTables(const ScratchDirectory& directory, std::initializer_list<std::string_view> names,
                 Packing packing = Packing::Plain);
// The same into a directory that exists; false if a file could not be written.
bool WriteTables(const std::string& directory, std::span<const std::string_view> names,
                 Packing packing);

}  // namespace endings
