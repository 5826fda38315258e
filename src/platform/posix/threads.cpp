/*
 * Reads the memory nodes from the kernel's lists, and starts, pins and joins threads. StartThread
 * passes a Start on the heap to RunThread, which pins its own thread before it calls the routine.
 */
#include "platform/threads.h"

#include <pthread.h>
#include <sched.h>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/files.h"

namespace {

// The kernel writes its lists as "0-3,8,10-11".
std::vector<int> ReadKernelList(const std::string& name) {
    std::vector<int> numbers;
    const File file = OpenFile("/sys/devices/system/node/" + name, FileMode::Read);
    for (int first = 0, last = 0; file && std::fscanf(file.get(), "%d", &first) == 1;) {
        // In "0-3,8" the first number is 0 and "-%d" reads the 3; after the 8 no dash follows, so
        // the range is 8 to 8.
        if (std::fscanf(file.get(), "-%d", &last) != 1) last = first;
        for (int number = first; number <= last; ++number) numbers.push_back(number);
        // Takes the comma or the line feed. At the end of the list the next fscanf finds no number
        // and the loop stops.
        std::getc(file.get());
    }
    return numbers;
}

struct Start {
    void (*routine)(int);
    int argument;
    CpuSet cpus;
};

void* RunThread(void* data) {
    // The new thread owns the Start from here and frees it when the routine returns.
    const std::unique_ptr<Start> start(static_cast<Start*>(data));
    if (!start->cpus.empty()) PinThisThread(start->cpus);
    start->routine(start->argument);
    return nullptr;
}

}  // namespace

NumaTopology QueryNumaTopology() {
    NumaTopology topology;
    for (const int node : ReadKernelList("online")) {
        topology.nodes.push_back(ReadKernelList("node" + std::to_string(node) + "/cpulist"));
    }
    topology.current_cpu = sched_getcpu();
    return topology;
}

void PinThisThread(const CpuSet& cpus) {
    cpu_set_t set;
    CPU_ZERO(&set);
    for (const int cpu : cpus) CPU_SET(cpu, &set);
    // The 0 means the calling thread. The result is ignored, so a thread that cannot be pinned
    // runs on unpinned.
    sched_setaffinity(0, sizeof set, &set);
}

std::optional<ThreadHandle> StartThread(void (*routine)(int), int argument, const CpuSet& cpus) {
    auto* const start = new Start{routine, argument, cpus};
    pthread_t thread{};
    if (pthread_create(&thread, nullptr, RunThread, start) == 0) return thread;
    // No thread took the Start over, so it is still to be freed here.
    delete start;
    return std::nullopt;
}

void JoinThread(ThreadHandle thread) {
    pthread_join(thread, nullptr);
}
