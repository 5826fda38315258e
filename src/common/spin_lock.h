// Waiting by spinning. The engine's locks are held for a few dozen instructions, far less than it
// takes to put a thread to sleep.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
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

// For a wait that may be long, as that of a thread without work. A thread that has spun, and then
// yielded for as long as its patience lasts, naps, so that it leaves the processors to those at
// work.
template <typename Condition>
void WaitUntil(Condition done, std::chrono::microseconds patience) {
    constexpr auto FIRST_NAP = std::chrono::microseconds(20);
    constexpr auto LONGEST_NAP = std::chrono::microseconds(500);
    for (int spins = 0; spins < SPINS_BEFORE_YIELDING; ++spins) {
        if (done()) return;
        RelaxProcessor();
    }
    const auto naps_from = std::chrono::steady_clock::now() + patience;
    while (std::chrono::steady_clock::now() < naps_from) {
        if (done()) return;
        std::this_thread::yield();
    }
    for (auto nap = FIRST_NAP; !done(); nap = std::min(2 * nap, LONGEST_NAP)) {
        std::this_thread::sleep_for(nap);
    }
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
