// Threads, and the processors and memory nodes that they run on.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

using CpuSet = std::vector<int>;  // processor numbers

struct NumaTopology {
    std::vector<CpuSet> nodes;  // at most one where all memory is equally near
    int current_cpu = -1;       // where the calling thread prefers to run, if that is known
};

NumaTopology QueryNumaTopology();

// Keeps the calling thread on these processors.
void PinThisThread(const CpuSet& cpus);

using ThreadHandle = std::uintptr_t;

// Runs the routine on a new thread that keeps to the given processors, or to none in particular if
// the set is empty. Nothing means that the system refused.
std::optional<ThreadHandle> StartThread(void (*routine)(int), int argument, const CpuSet& cpus);

void JoinThread(ThreadHandle thread);
