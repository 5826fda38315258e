/*
 * Starts, ends and pauses the helper threads, and adds up the nodes of all threads. Ids are dense:
 * 0 is the main thread and `search_threads` is one past the last helper, so it grows only after a
 * start has succeeded and shrinks once the dismissed are dealt with. A helper's `life` decides how
 * it is ended; `working` and `pause_requested` together decide when it must stand still.
 */
#include "search/smp/threads.h"

#include <cstdio>
#include <cstdlib>
#include <thread>
#include <utility>

#include "common/bitboard.h"
#include "common/output.h"
#include "search/smp/numa.h"
#include "search/smp/split.h"

namespace {

std::atomic<int> search_threads = 1;
alignas(CACHE_LINE) std::atomic<bool> pause_requested = false;

// The pages stay untouched until the thread uses them, and so end up on its own memory node.
bool AllocateThreadBlocks(SearchThread& owner) {
    if (!owner.blocks)
        owner.blocks = AlignedMalloc<SearchBlock>(BLOCKS_PER_THREAD, PageUse::Sparse);
    return owner.blocks != nullptr;
}

void JoinEndedHelper(SearchThread& helper) {
    if (!std::exchange(helper.joinable, false)) return;
    JoinThread(helper.handle);
    helper.handle = 0;
}

bool StartHelperThread(int thread_id) {
    SearchThread& helper = thread[thread_id];
    if (!AllocateThreadBlocks(thread[MAIN_THREAD]) || !AllocateThreadBlocks(helper)) return false;
    // Comes before the resets below: a dismissed thread that has not run yet could otherwise find
    // `life` at Starting again, and its handle would be overwritten unjoined.
    JoinEndedHelper(helper);
    helper.terminate = false;
    helper.life = HelperLife::Starting;
    const auto handle = StartThread(HelperThreadMain, thread_id, PlaceHelper(thread_id));
    helper.handle = handle.value_or(0);
    helper.joinable = handle.has_value();
    if (!handle) helper.life = HelperLife::Ended;
    return handle.has_value();
}

// A helper that has begun is waited for until it has left everything that the search shares.
void StopHelper(SearchThread& helper) {
    HelperLife life = HelperLife::Starting;
    // Succeeds only while the helper has not begun; otherwise it has, and the wait below applies.
    if (helper.life.compare_exchange_strong(life, HelperLife::Dismissed)) return;
    SpinUntil([&] { return helper.life.load(std::memory_order_acquire) != HelperLife::Running; });
}

}  // namespace

int SearchThreads() {
    return search_threads.load(std::memory_order_relaxed);
}

void StartHelperThreads() {
    for (; search_threads < smp_max_threads; ++search_threads) {
        PrintMasked(SHOW_GENERAL, "starting thread %d\n", SearchThreads());
        if (!StartHelperThread(search_threads)) {
            // If thread 3 fails, ids 0 to 2 exist and the maximum becomes 3, so later searches do
            // not try again.
            smp_max_threads = search_threads;
            PrintMasked(SHOW_ALWAYS, "ERROR.  unable to start thread %d, going on with %d.\n",
                        smp_max_threads, smp_max_threads);
            break;
        }
    }
}

void EndHelperThreads(int threads_to_keep, bool join) {
    const int first = std::clamp(threads_to_keep, 1, SearchThreads());
    // All are told before any is waited for, so that they wind down side by side.
    for (int id = first; id < search_threads; ++id) {
        thread[id].terminate = true;
        thread[id].bell.Ring();
    }
    for (int id = first; id < search_threads; ++id) StopHelper(thread[id]);
    search_threads = first;
    if (!join) return;
    // Runs to CPUS because earlier calls without `join` may have left ended threads at higher ids.
    for (int id = first; id < CPUS; ++id) JoinEndedHelper(thread[id]);
}

void ExitEngine(int code) {
    if (pause_requested) {
        std::fflush(nullptr);
        std::_Exit(code);
    }
    EndHelperThreads();
    std::exit(code);
}

std::chrono::microseconds IdlePatience() {
    static const int processors = static_cast<int>(std::thread::hardware_concurrency());
    // An unknown processor count is reported as 0, which gives the short wait.
    return std::chrono::microseconds(SearchThreads() > processors ? 100 : 2000);
}

NodeCount TotalNodes() {
    const auto nodes_of = [](SearchBlock& block) {
        return std::atomic_ref(block.nodes_searched).load(std::memory_order_relaxed);
    };
    NodeCount total = nodes_of(root_block);
    for (int id = 0; id < SearchThreads(); ++id) {
        // One bit per block: 0b101 visits blocks 0 and 2.
        for (const int index : SquaresOf(thread[id].blocks_in_use))
            total += nodes_of(thread[id].blocks[index]);
    }
    return total;
}

// Each side raises its own flag before it looks at the other's, so at least one of them sees both.
// That takes sequentially consistent accesses.
HelperPause::HelperPause() {
    pause_requested = true;
    for (int id = 1; id < SearchThreads(); ++id) SpinUntil([id] { return !thread[id].working; });
}

HelperPause::~HelperPause() {
    pause_requested = false;
    for (int id = 1; id < SearchThreads(); ++id) thread[id].bell.Ring();
}

void BeginWork(int thread_id) {
    thread[thread_id].working = true;
    // Tested again after each wait, since a new pause may begin before `working` is raised.
    while (pause_requested) {
        EndWork(thread_id);
        WaitIdle(thread[thread_id], [] { return !pause_requested; });
        thread[thread_id].working = true;
    }
}

void EndWork(int thread_id) {
    thread[thread_id].working.store(false, std::memory_order_release);
}

void ObeyPause(int thread_id) {
    // A stale false only delays the pause, which waits while `working` is set.
    if (pause_requested.load(std::memory_order_relaxed)) BeginWork(thread_id);
}
