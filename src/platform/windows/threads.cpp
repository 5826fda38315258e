/*
 * Reads the NUMA nodes, and starts, pins and joins threads through Win32. QueryNumaTopology turns
 * a node's processor mask into a CpuSet, and AffinityMask turns such a set back into a mask for
 * PinThisThread and StartThread. A handle from StartThread stays open until JoinThread closes it,
 * so it must be joined exactly once.
 */
#include "platform/threads.h"

#include <process.h>
#include <windows.h>

#include <memory>

namespace {

// Null on a system that is too old to have the function.
template <typename Function>
Function* KernelFunction(const char* name) {
    const FARPROC address = GetProcAddress(GetModuleHandleA("kernel32"), name);
    return reinterpret_cast<Function*>(reinterpret_cast<void (*)()>(address));
}

// Processors 0 and 2 give binary 101. A processor that the mask has no bit for is dropped, since
// so wide a shift is undefined. If none is left the mask is 0, which Windows refuses as an
// affinity, so a thread keeps the one it has.
DWORD_PTR AffinityMask(const CpuSet& cpus) {
    DWORD_PTR mask = 0;
    for (const int cpu : cpus) mask |= cpu < MAXIMUM_PROCESSORS ? DWORD_PTR{1} << cpu : 0;
    return mask;
}

int IdealProcessor() {
    const auto set_ideal =
        KernelFunction<decltype(SetThreadIdealProcessor)>("SetThreadIdealProcessor");
    // A number that no processor has leaves the setting alone and reports it.
    return set_ideal ? static_cast<int>(set_ideal(GetCurrentThread(), MAXIMUM_PROCESSORS)) : -1;
}

struct Start {
    void (*routine)(int);
    int argument;
};

unsigned __stdcall RunThread(void* data) {
    const std::unique_ptr<Start> start(static_cast<Start*>(data));
    start->routine(start->argument);
    return 0;
}

}  // namespace

NumaTopology QueryNumaTopology() {
    const auto highest_node =
        KernelFunction<decltype(GetNumaHighestNodeNumber)>("GetNumaHighestNodeNumber");
    const auto node_mask =
        KernelFunction<decltype(GetNumaNodeProcessorMask)>("GetNumaNodeProcessorMask");
    NumaTopology topology;
    ULONG highest = 0;
    if (!highest_node || !node_mask || !highest_node(&highest)) return topology;

    for (ULONG node = 0; node <= highest && node <= UCHAR_MAX; ++node) {
        ULONGLONG mask = 0;
        node_mask(static_cast<UCHAR>(node), &mask);
        // A node without processors still gets its empty set, so that a place in `nodes` remains
        // the node's number.
        CpuSet& cpus = topology.nodes.emplace_back();
        for (int cpu = 0; cpu < 64; ++cpu) {
            if (mask >> cpu & 1) cpus.push_back(cpu);
        }
    }
    topology.current_cpu = IdealProcessor();
    return topology;
}

void PinThisThread(const CpuSet& cpus) {
    SetThreadAffinityMask(GetCurrentThread(), AffinityMask(cpus));
}

// The new thread's stack is taken while the caller runs on the thread's processors, so that it lies
// in their memory.
std::optional<ThreadHandle> StartThread(void (*routine)(int), int argument, const CpuSet& cpus) {
    auto* const start = new Start{routine, argument};
    const DWORD_PTR mask = AffinityMask(cpus);
    const DWORD_PTR callers_mask = mask ? SetThreadAffinityMask(GetCurrentThread(), mask) : 0;
    // Suspended, so that the thread cannot begin its routine before its affinity is set.
    const ThreadHandle handle =
        _beginthreadex(nullptr, 0, RunThread, start, CREATE_SUSPENDED, nullptr);
    if (handle && mask) SetThreadAffinityMask(reinterpret_cast<HANDLE>(handle), mask);
    if (handle) ResumeThread(reinterpret_cast<HANDLE>(handle));
    if (callers_mask) SetThreadAffinityMask(GetCurrentThread(), callers_mask);
    // RunThread owns `start` once the thread exists; only if none was made is it still ours to
    // delete.
    if (!handle) {
        delete start;
        return std::nullopt;
    }
    return handle;
}

void JoinThread(ThreadHandle handle) {
    const auto thread = reinterpret_cast<HANDLE>(handle);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
}
