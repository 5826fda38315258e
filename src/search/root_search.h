// The search of the root: one pass over the root moves, with one window.
#pragma once

#include <optional>

#include "search/picker.h"

// Searches the moves that are not marked as searched, between `root_alpha` and `root_beta`.
Score RootSearch(Colour side);

// The two steps of a pass, which any thread may take on its own block.
PickedMove SelectNextRootMove(SearchBlock& block);
std::optional<Score> SearchRootMove(SearchBlock& block, const Node& node, PickedMove picked);
