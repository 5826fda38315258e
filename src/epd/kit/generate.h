// The kit's move generator. It takes positions that EPDIsLegal accepts. The order of its lists
// matters: a move text that can be read in two ways means the earlier move.
#pragma once

#include <cstdint>
#include <vector>

#include "epd/kit/move.h"

using EPDMoveList = std::vector<EPDMove>;

// The legal moves, with their flags.
EPDMoveList EPDGenerateLegal(const EPDPosition& position);

// Equal in all but their flags.
bool EPDMoveEqual(const EPDMove& a, const EPDMove& b);

// The move of the list that is equal to the given one, whatever its flags; null when there is none.
const EPDMove* EPDFindMove(const EPDMoveList& moves, const EPDMove& move);

// Plays a move that must be legal, as one that comes from outside the kit. One that is not means
// the kit and its caller no longer agree on the position, and that is fatal.
[[nodiscard]] EPDPosition EPDExecuteUpdate(const EPDPosition& position, const EPDMove& move);

// The number of legal move sequences of exactly so many plies.
std::int64_t EPDEnumerateDepth(const EPDPosition& position, int depth);
