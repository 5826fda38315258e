// Every so many nodes a thread looks up from its work: the main thread to watch the clock and the
// input, a helper to see whether it should stand still.
#pragma once

#include "common/search_block.h"

// Spaces the main thread's checks by the speed measured so far and the time at hand.
void ScheduleTimeChecks();

// For a block whose `node_countdown` has run out.
void Poll(SearchBlock& block, int ply);

// The main thread's duty, which it also does while it waits for its helpers.
void WatchClockAndInput(int ply);
