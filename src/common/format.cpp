/*
 * Expands a printf-style format by handing snprintf one directive at a time. Format checks the
 * text against the argument types while compiling, and Expand depends on that: it tests neither
 * for a missing argument nor for a lone %.
 */
#include "common/format.h"

#include <cstdio>

namespace format_detail {
namespace {

template <typename T>
std::string Printf(const std::string& directive, T value) {
    // The first call only measures. The second writes its terminator over the one that the string
    // already has.
    std::string text(std::snprintf(nullptr, 0, directive.c_str(), value), '\0');
    std::snprintf(text.data(), text.size() + 1, directive.c_str(), value);
    return text;
}

// The prefix is the % with its modifiers.
template <typename T>
std::string Convert(const std::string& prefix, char letter, T value) {
    if constexpr (std::is_same_v<T, std::string_view>) {
        if (prefix == "%") return std::string(value);
        // A view need not end in a null character, so snprintf gets a copy that does.
        return Printf(prefix + 's', std::string(value).c_str());
    } else if constexpr (std::is_same_v<T, double>) {
        return Printf(prefix + letter, value);
    } else {
        if (letter == 'c') return Printf(prefix + 'c', static_cast<int>(value));
        if (letter == 'x' || letter == 'X') return Printf(prefix + "ll" + letter, value);
        // The type decides here, not the letter: for a signed value both "%5d" and "%5u" become
        // "%5lld".
        return Printf(prefix + (std::is_signed_v<T> ? "lld" : "llu"), value);
    }
}

}  // namespace

std::string Expand(std::string_view format, std::span<const Argument> arguments) {
    std::string text;
    auto argument = arguments.begin();
    for (auto start = format.find('%'); start != format.npos; start = format.find('%')) {
        const auto end = format.find_first_not_of(MODIFIERS, start + 1);
        const std::string prefix(format.substr(start, end - start));
        const auto convert = [&](auto value) { return Convert(prefix, format[end], value); };
        text += format.substr(0, start);
        text += format[end] == '%' ? "%" : std::visit(convert, *argument++);
        format.remove_prefix(end + 1);
    }
    return text.append(format);
}

}  // namespace format_detail
