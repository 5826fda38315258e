// The threads of the search. The main thread owns the game, the clock and the input; helpers are
// started by the first search that wants them, and wait until they are given a share of a node.
#pragma once

#include <atomic>
#include <chrono>

#include "common/aligned_memory.h"
#include "common/search_block.h"
#include "platform/threads.h"

constexpr int MAIN_THREAD = 0;
constexpr int BLOCKS_PER_THREAD = 64;

inline int smp_max_threads = 0;  // 0 and 1 both mean the main thread alone
inline bool smp_nice = true;     // helpers end after each search, unless the engine ponders

// A helper that has not begun when it is ended is let go without being waited for: it ends as
// soon as it runs, having touched nothing. One that has begun is waited for until it has left.
enum class HelperLife { Starting, Running, Ended, Dismissed };

struct alignas(CACHE_LINE) SearchThread {
    // Written under `smp_lock`.
    std::atomic<SearchBlock*> work = nullptr;  // a copy of a split point that it has been given
    std::atomic<bool> idle = false;            // it may be given one
    SearchBlock* waits_for = nullptr;          // its own split point, while it is idle there
    std::atomic<std::uint64_t> blocks_in_use = 0;
    Doorbell bell;  // rung when it is given work, woken at its own split point, to end or to go on

    alignas(CACHE_LINE) std::atomic<bool> working = false;  // it may be reading the settings
    std::atomic<bool> terminate = false;
    std::atomic<HelperLife> life = HelperLife::Ended;
    AlignedArray<SearchBlock> blocks;
    ThreadHandle handle = 0;
    bool joinable = false;  // its system thread has not been joined yet, whatever its life
};

inline std::array<SearchThread, CPUS> thread;

// The threads that exist, the main one included. It changes only between searches.
int SearchThreads();

// Between searches: brings the number of threads up to `smp_max_threads`, or down to those to keep.
// After a search, the engine's move need not wait for the system to dispose of the helpers that
// it has ended, and they are joined later, when their places are taken again or at the end.
void StartHelperThreads();
void EndHelperThreads(int threads_to_keep = 1, bool join = true);

// Ends the process, the helpers first. Input handled in the middle of a search may end it too; then
// helpers may be waiting for work that the main thread has in hand, and the process ends at once.
[[noreturn]] void ExitEngine(int code);

// How long an idle thread yields before it sleeps until its bell rings. With more threads than
// processors, not long: its processor may be wanted by one at work.
std::chrono::microseconds IdlePatience();

// An idle helper waits for its bell.
template <typename Condition>
void WaitIdle(SearchThread& self, Condition done) {
    self.bell.WaitUntil(done, IdlePatience());
}

// The nodes of this search on all threads. While helpers run, it may be slightly off.
NodeCount TotalNodes();

// While one of these exists on the main thread, no helper reads or writes anything but its own
// record. That is why the settings can be plain variables.
struct HelperPause {
    HelperPause();
    ~HelperPause();
    HelperPause(const HelperPause&) = delete;
    HelperPause& operator=(const HelperPause&) = delete;
};

// A helper's side of the pause. It holds no lock at any of these points.
void BeginWork(int thread_id);
void EndWork(int thread_id);
void ObeyPause(int thread_id);
