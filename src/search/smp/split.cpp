#include "search/smp/split.h"

#include <bit>
#include <bitset>
#include <chrono>
#include <span>

#include "common/output.h"
#include "search/poll.h"
#include "search/smp/copy.h"
#include "search/time.h"

namespace {

// Unless it says otherwise, a function here is called with this lock held.
OwnCacheLine<SpinLock> smp_lock;

struct BlockCounts {
    int blocks_used = 0;
    int split_block_warnings = 0;
};
OwnCacheLine<BlockCounts> block_counts;

std::span<SearchBlock*> Copies(SearchBlock& block) {
    return std::span(block.split.siblings)
        .first(block.split.nprocs.load(std::memory_order_relaxed));
}

// A thread that sees itself woken sees the count without itself.
void SetIdle(SearchThread& which, bool idle) {
    if (which.idle.load(std::memory_order_relaxed) == idle) return;
    smp_idle_threads.store(smp_idle_threads.load(std::memory_order_relaxed) + (idle ? 1 : -1),
                           std::memory_order_relaxed);
    which.idle.store(idle, std::memory_order_release);
}

SearchBlock* TakeFreeBlock(SearchThread& owner) {
    const std::uint64_t in_use = owner.blocks_in_use.load(std::memory_order_relaxed);
    const int index = std::countr_one(in_use);
    if (index == BLOCKS_PER_THREAD) return nullptr;
    owner.blocks_in_use.store(in_use | std::uint64_t{1} << index, std::memory_order_release);
    split_statistics.smp_max_blocks_used =
        std::max(split_statistics.smp_max_blocks_used, ++block_counts.blocks_used);
    owner.blocks[index].split.home = static_cast<int>(&owner - thread.data());
    return &owner.blocks[index];
}

// One of the thread's own, which lie in its own memory, or else anybody's.
SearchBlock* AllocateSplitBlock(int thread_id) {
    constexpr int MOST_WARNINGS = 5;
    if (SearchBlock* const block = TakeFreeBlock(thread[thread_id])) return block;

    const bool warn = block_counts.split_block_warnings < MOST_WARNINGS;
    block_counts.split_block_warnings += warn;
    if (warn)
        PrintMasked(SHOW_GENERAL, "WARNING.  optimal SMP block cannot be allocated, thread %d\n",
                    thread_id);
    for (int other = 0; other < SearchThreads(); ++other) {
        if (SearchBlock* const block = TakeFreeBlock(thread[other])) return block;
    }
    if (warn) PrintMasked(SHOW_GENERAL, "ERROR.  no SMP block can be allocated\n");
    return nullptr;
}

void FreeSplitBlock(SearchBlock& block) {
    SearchThread& owner = thread[block.split.home];
    block.set_nodes(0);
    owner.blocks_in_use.store(owner.blocks_in_use.load(std::memory_order_relaxed) ^
                                  std::uint64_t{1} << (&block - owner.blocks.get()),
                              std::memory_order_release);
    --block_counts.blocks_used;
}

// The threads that were given work under `smp_lock`, to be rung once it is released: waking a
// sleeper takes a system call.
using ThreadSet = std::bitset<CPUS>;

void RingAll(const ThreadSet& threads) {
    for (int id = 0; id < SearchThreads(); ++id) {
        if (threads[id]) thread[id].bell.Ring();
    }
}

bool GiveCopy(SearchBlock& block, int thread_id) {
    SearchBlock* const copy = AllocateSplitBlock(thread_id);
    if (!copy) return false;
    copy->thread_id = thread_id;
    copy->split.parent = &block;
    copy->split.stop.store(false, std::memory_order_relaxed);
    block.split.siblings[Copies(block).size()] = copy;
    block.split.nprocs.store(static_cast<int>(Copies(block).size()) + 1, std::memory_order_relaxed);
    thread[thread_id].work.store(copy, std::memory_order_release);
    SetIdle(thread[thread_id], false);
    return true;
}

void StopSplitHelpers(SearchBlock& block) {
    for (SearchBlock* const copy : Copies(block)) {
        copy->split.stop.store(true, std::memory_order_relaxed);
        StopSplitHelpers(*copy);
    }
}

// The owner of the split point, if this was the last copy and the owner waits for it.
SearchThread* ReturnCopy(SearchBlock& copy, Score value) {
    SearchBlock& parent = *copy.split.parent;
    SearchThread& owner = thread[parent.thread_id];
    const bool cuts_off = value >= parent.split.node.beta && !copy.split.stop;
    MergeHelperResult(parent, copy, value);
    if (cuts_off) {
        ++split_statistics.smp_aborts;
        StopSplitHelpers(parent);
    }
    FreeSplitBlock(copy);

    const std::span copies = Copies(parent);
    *std::ranges::find(copies, &copy) = copies.back();
    parent.split.nprocs.store(static_cast<int>(copies.size()) - 1, std::memory_order_relaxed);
    return copies.size() == 1 && owner.waits_for == &parent ? &owner : nullptr;
}

// Without the lock. The main thread keeps its eye on the clock and the input meanwhile, and so
// never sleeps.
void WaitWhileIdle(int thread_id, const SearchBlock* own) {
    SearchThread& self = thread[thread_id];
    const auto woken = [&] { return !self.idle.load(std::memory_order_acquire); };
    if (thread_id != MAIN_THREAD) {
        EndWork(thread_id);
        WaitIdle(self, [&] { return woken() || self.terminate.load(std::memory_order_relaxed); });
        return BeginWork(thread_id);
    }
    if (woken()) return;
    // Every millisecond: a move that comes while the engine ponders, or a clock that is nearly
    // empty, is not kept waiting for the next centisecond.
    using Clock = std::chrono::steady_clock;
    constexpr auto LOOK_EVERY = std::chrono::milliseconds(1);
    Clock::time_point next_look = Clock::now() + LOOK_EVERY;
    SpinUntil([&] {
        if (const Clock::time_point now = Clock::now(); now >= next_look) {
            next_look = now + LOOK_EVERY;
            WatchClockAndInput(own->split.node.ply);
        }
        return woken();
    });
}

// Without the lock. Searches whatever the thread is given, until it is woken with nothing to do:
// then its own split point is finished or, if it has none, it is to end.
void HelperIdleLoop(int thread_id, SearchBlock* own, int& node_countdown) {
    SearchThread& self = thread[thread_id];
    while (true) {
        WaitWhileIdle(thread_id, own);
        SearchBlock* const copy = self.work.load(std::memory_order_acquire);
        if (!copy) return;

        copy->node_countdown = node_countdown;
        const Score value = SearchSplitPoint(*copy);
        node_countdown = copy->node_countdown;

        SearchThread* owner = nullptr;
        bool own_node_done = false;
        {
            const SpinGuard guard(smp_lock);
            owner = ReturnCopy(*copy, value);
            self.work.store(nullptr, std::memory_order_relaxed);
            self.waits_for = own;
            own_node_done = own && Copies(*own).empty();
            if (!own_node_done) SetIdle(self, true);
            // The last copy wakes the owner before anybody can send it elsewhere, and after this
            // thread is counted among the idle ones, which the owner may look at next.
            if (owner) SetIdle(*owner, false);
        }
        // Outside the lock, for waking a sleeper takes a system call.
        if (owner) owner->bell.Ring();
        if (own_node_done) return;
    }
}

// A thread that waits for its own node helps only below it, where its helpers work, so that it is
// back as soon as its node is done: what comes after is where the search waits for it.
bool MayHelpAt(const SearchThread& helper, const SearchBlock& block) {
    const SearchBlock* const own = helper.waits_for;
    if (!own) return true;
    for (const SearchBlock* above = block.split.parent; above; above = above->split.parent) {
        if (above == own) return true;
    }
    return false;
}

// The copies go to the idle threads of lowest number, the owner among them in its turn. An owner
// that gets none helps below its node until the node is done.
bool HandOutCopies(SearchBlock& block, ThreadSet& given) {
    const int most = block.split.node.ply == ROOT_PLY ? CPUS : smp_max_thread_group;
    if (search_alone || !HelperIsIdle() || block.split.stop || most < 2) return false;

    const int owner = block.thread_id;
    bool owner_has_copy = false;
    for (int id = 0; id < SearchThreads() && std::ssize(Copies(block)) < most &&
                     (id <= owner || HelperIsIdle());
         ++id) {
        if (id == owner) {
            owner_has_copy = GiveCopy(block, id);
        } else if (thread[id].idle.load(std::memory_order_relaxed) &&
                   MayHelpAt(thread[id], block)) {
            given[id] = GiveCopy(block, id);
        }
    }
    if (Copies(block).empty()) return false;
    SearchThread& self = thread[owner];
    self.waits_for = &block;
    if (!owner_has_copy) {
        self.work.store(nullptr, std::memory_order_relaxed);
        SetIdle(self, true);
    }
    ++split_statistics.smp_splits;
    return true;
}

}  // namespace

bool SplitSearch(SearchBlock& block, const Node& node, Colour side) {
    block.split.node = node;
    block.split.side = side;
    block.split.best_value = node.alpha;
    ThreadSet given;
    {
        // Whoever holds the lock is probably taking the idle threads, so waiting does not pay.
        const std::unique_lock guard(smp_lock, std::try_to_lock);
        if (!guard || !HandOutCopies(block, given)) return false;
    }
    RingAll(given);
    HelperIdleLoop(block.thread_id, &block, block.node_countdown);
    return true;
}

void HelperThreadMain(int thread_id) {
    HelperLife life = HelperLife::Starting;
    if (!thread[thread_id].life.compare_exchange_strong(life, HelperLife::Running)) return;
    const auto become_idle = [&](bool idle) {
        const SpinGuard guard(smp_lock);
        SetIdle(thread[thread_id], idle);
    };
    int node_countdown = 0;
    thread[thread_id].waits_for = nullptr;
    become_idle(true);
    HelperIdleLoop(thread_id, nullptr, node_countdown);
    become_idle(false);
    EndWork(thread_id);
    thread[thread_id].life.store(HelperLife::Ended, std::memory_order_release);
}
