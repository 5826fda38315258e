// The kit's move generator. It takes positions that EPDIsLegal accepts. The order of its lists
// matters: a move text that can be read in two ways means the earlier move.
#pragma once

#include <cstdint>
#include <vector>

#include "epd/kit/move.h"

using EPDMoveList = std::vector<EPDMove>;

// The legal moves, with their flags.
EPDMoveList EPDGenerateLegal(const EPDPosition& position);

// The number of legal move sequences of exactly so many plies.
std::int64_t EPDEnumerateDepth(const EPDPosition& position, int depth);
