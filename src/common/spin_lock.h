// Waiting by spinning. The engine's locks are held for a few dozen instructions, far less than it
// takes to put a thread to sleep.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>

// Data that different threads write is kept this far apart.
constexpr std::size_t CACHE_LINE = 64;

inline void RelaxProcessor() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

// After a while the processor is offered to others: with more threads than cores, the thread that
// is waited for may not be running.
template <typename Condition>
void SpinUntil(Condition done) {
    constexpr int SPINS_BEFORE_YIELDING = 200;
    for (int spins = 0; spins < SPINS_BEFORE_YIELDING; ++spins) {
        if (done()) return;
        RelaxProcessor();
    }
    while (!done()) std::this_thread::yield();
}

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
