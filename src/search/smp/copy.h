// The work on one copy of a split point: fill it, search moves in it, and hand the result back.
#pragma once

#include "common/search_block.h"

// Searches moves of the copy's parent until none is left, one cuts off or the copy is stopped.
// Returns the best value, which is at least the node's alpha.
Score SearchSplitPoint(SearchBlock& copy);

// The caller holds `smp_lock`.
void MergeHelperResult(SearchBlock& parent, const SearchBlock& copy, Score value);
