// Beyond the horizon: captures and checks are played out, so that the evaluation is only asked
// about quiet positions.
#pragma once

#include "common/search_block.h"

// The first ply beyond it: captures, then checks.
template <Colour Us>
Score QuiesceWithChecks(SearchBlock& block, Score alpha, Score beta, int ply);

// The later ones: captures only.
template <Colour Us>
Score QuiesceCaptures(SearchBlock& block, Score alpha, Score beta, int ply);
