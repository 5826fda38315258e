// The faults that end the program: a tablebase file that is there but cannot be used, and memory
// that the tables cannot do without. An engine that went on would play its endings from other
// files than the ones it was given, or from none, and lose games without a word.
#pragma once

#include <cstddef>
#include <new>
#include <string_view>
#include <type_traits>
#include <vector>

#include "common/format.h"

// Prints "*** " and the message on a line of its own, and ends the program with code 1.
[[noreturn]] void TbFatalMessage(std::string_view message);

// The same for an allocation of so many bytes that failed. It allocates nothing itself.
[[noreturn]] void TbOutOfMemory(std::size_t bytes);

// What `make` returns, or the end of the program when there is no memory for the `bytes` that it
// asks for.
template <typename Make>
auto TbOrDie(std::size_t bytes, const Make& make) -> decltype(make()) {
    try {
        return make();
    } catch (const std::bad_alloc&) {
        TbOutOfMemory(bytes);
    }
}

// `count` zeroed elements, or the end of the program.
template <typename T>
std::vector<T> TbAllocOrDie(std::size_t count) {
    return TbOrDie(count * sizeof(T), [&] { return std::vector<T>(count); });
}

// The fault's message, filled in as Format does. The memory that it takes is at most its text and
// its strings, and a number's digits and sign.
template <typename... Args>
[[noreturn]] void TbFatal(FormatString<Args...> format, const Args&... args) {
    constexpr std::size_t LONGEST_NUMBER = 21;
    const auto bytes = [](const auto& arg) -> std::size_t {
        if constexpr (std::is_arithmetic_v<std::remove_cvref_t<decltype(arg)>>) {
            return LONGEST_NUMBER;
        } else {
            return std::string_view(arg).size();
        }
    };
    const std::size_t most = (format.text.size() + ... + bytes(args)) + 1;
    TbFatalMessage(TbOrDie(most, [&] { return Format(format, args...); }));
}
