/*
 * Reads the monotonic clock and the local calendar time through POSIX calls.
 */
#include "platform/clock.h"

#include <time.h>

Centiseconds ReadClockCentis() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // 2 s and 345,000,000 ns give 200 + 34 = 234.
    return Centiseconds{now.tv_sec} * 100 + now.tv_nsec / 10'000'000;
}

std::tm LocalTime(std::time_t time) {
    std::tm local{};
    localtime_r(&time, &local);
    return local;
}
