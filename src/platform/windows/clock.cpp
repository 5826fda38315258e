#include "platform/clock.h"

#include <windows.h>

Centiseconds ReadClockCentis() {
    // The 32-bit tick count would wrap after 49 days.
    return static_cast<Centiseconds>(GetTickCount64() / 10);
}

std::tm LocalTime(std::time_t time) {
    std::tm local{};
    localtime_s(&local, &time);
    return local;
}
