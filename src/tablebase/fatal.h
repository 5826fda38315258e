// The faults that end the program: a tablebase file that is there but cannot be used, and memory
// that the tables cannot do without. An engine that went on would play its endings from other
// files than the ones it was given, or from none, and lose games without a word.
#pragma once

#include <cstddef>
#include <new>
#include <string_view>
#include <vector>

// Prints "*** " and the message on a line of its own, and ends the program with code 1.
[[noreturn]] void TbFatal(std::string_view message);

// The same for an allocation of so many bytes that failed. It allocates nothing itself.
[[noreturn]] void TbOutOfMemory(std::size_t bytes);

// `count` zeroed elements, or the end of the program.
template <typename T>
std::vector<T> TbAllocOrDie(std::size_t count) {
    try {
        return std::vector<T>(count);
    } catch (const std::bad_alloc&) {
        TbOutOfMemory(count * sizeof(T));
    }
}
