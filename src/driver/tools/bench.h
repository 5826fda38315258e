// Six positions searched to fixed depths. On one thread the node count is the engine's signature:
// it changes only if the search or the evaluation does.
#pragma once

#include "common/types.h"

// Prints the result, starts a new game and returns the node count.
NodeCount RunBenchmark(int depth_shift);

template <int DepthShift>
void Benchmark() {
    RunBenchmark(DepthShift);
}
