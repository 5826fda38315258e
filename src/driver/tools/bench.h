// Six positions searched to fixed depths. On one thread the node count is the engine's signature:
// it changes only if the search or the evaluation does.
#pragma once

void RunBenchmark(int depth_shift);

template <int DepthShift>
void Benchmark() {
    RunBenchmark(DepthShift);
}
