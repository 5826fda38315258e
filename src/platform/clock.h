// The clocks of the machine: elapsed time, processor time and the calendar.
#pragma once

#include <cstdint>
#include <ctime>

// The unit of every duration in the engine.
using Centiseconds = std::int64_t;

// Time since an arbitrary start. It never goes back and never wraps.
Centiseconds ReadClockCentis();

// Processor time that the program has used.
inline double ReadProcessorSeconds() {
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

inline std::time_t TimeNow() {
    return std::time(nullptr);
}

std::tm LocalTime(std::time_t time);
