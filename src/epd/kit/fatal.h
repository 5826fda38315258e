// The kit's last word. Its errors cannot be mended by the user, so they end the program, with a
// message in the kit's own words on the error stream.
#pragma once

#include <new>
#include <string_view>

// Writes "EPD Fatal error: <name>." and ends the program with code 1.
[[noreturn]] void EPDFatal(std::string_view name);

// Runs the work. Running out of memory in it is fatal like any other error of the kit.
template <typename Work>
decltype(auto) EPDGuardMemory(Work&& work) {
    try {
        return work();
    } catch (const std::bad_alloc&) {
        EPDFatal("EPDMemoryGrab");
    }
}
