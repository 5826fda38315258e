// Two checks of a position: whether chess allows it, and whether its redundant parts agree.
#pragma once

#include <string_view>

#include "common/search_block.h"

// True for a position that can be played from; otherwise the reasons are printed.
bool CheckPositionLegal(const Position& position, Colour side_to_move);

// The engine's test of itself after a move. False, with a full report, means a fault in the
// program.
[[nodiscard]] bool CheckPositionConsistency(const SearchBlock& block, int ply, Move move,
                                            std::string_view label);
