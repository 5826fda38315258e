// Waiting by spinning. The engine's locks are held for a few dozen instructions, far less than it
// takes to put a thread to sleep.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>

// Data that different threads write is kept this far apart.
constexpr std::size_t CACHE_LINE = 64;

// A variable that is written often keeps a cache line to itself, so that the threads that read its
// neighbours do not lose them whenever it changes.
template <typename T>
struct alignas(CACHE_LINE) OwnCacheLine : T {
    using T::T;
};

inline void RelaxProcessor() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

constexpr int SPINS_BEFORE_YIELDING = 200;

// After a while the processor is offered to others: with more threads than cores, the thread that
// is waited for may not be running.
template <typename Condition>
void SpinUntil(Condition done) {
    for (int spins = 0; spins < SPINS_BEFORE_YIELDING; ++spins) {
        if (done()) return;
        RelaxProcessor();
    }
    while (!done()) std::this_thread::yield();
}

// For a wait that may be long, as that of a thread without work. The thread spins, then yields for
// as long as its patience lasts, so that a thread at work that shares its processor goes on, and
// then sleeps until its bell rings; whoever changes what it waits for rings afterwards.
//
// The sleeper looks at what it waits for under the bell's mutex, and a ring takes that mutex before
// it wakes the sleeper, so a ring is never lost: either the sleeper looks after the change, or it
// is already asleep when the ring comes. The timed wait only bounds the damage of a change whose
// ring is missing, so that nothing can wait for ever.
class Doorbell {
public:
    template <typename Condition>
    void WaitUntil(Condition done, std::chrono::microseconds patience) {
        constexpr auto LONGEST_SLEEP = std::chrono::milliseconds(10);
        for (int spins = 0; spins < SPINS_BEFORE_YIELDING; ++spins) {
            if (done()) return;
            RelaxProcessor();
        }
        const auto sleep_from = std::chrono::steady_clock::now() + patience;
        while (std::chrono::steady_clock::now() < sleep_from) {
            if (done()) return;
            std::this_thread::yield();
        }
        std::unique_lock guard(mutex_);
        while (!done()) bell_.wait_for(guard, LONGEST_SLEEP);
    }

    // Cheap unless the thread sleeps.
    void Ring() {
        { const std::lock_guard guard(mutex_); }
        bell_.notify_one();
    }

private:
    std::mutex mutex_;
    std::condition_variable bell_;
};

class SpinLock {
public:
    // Looks before it writes, so that waiting threads leave the holder its cache line.
    bool try_lock() {
        return word_.load(std::memory_order_relaxed) == 0 &&
               word_.exchange(1, std::memory_order_acquire) == 0;
    }
    void lock() {
        SpinUntil([this] { return try_lock(); });
    }
    void unlock() { word_.store(0, std::memory_order_release); }

private:
    std::atomic<std::uint32_t> word_ = 0;
};

using SpinGuard = std::lock_guard<SpinLock>;
