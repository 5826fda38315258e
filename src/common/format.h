// printf's notation, made safe for C++: %d, %u and %x take an integer of any width, %s takes any
// string, and a format that does not fit its arguments does not compile.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace format_detail {

using Argument = std::variant<long long, unsigned long long, double, std::string_view>;

// What may stand between the % and the conversion letter: flags, width and precision.
constexpr std::string_view MODIFIERS = "+- 0123456789.";

template <typename T>
constexpr std::string_view ConversionsFor() {
    if (std::is_floating_point_v<T>) return "fg";
    if (std::is_arithmetic_v<T> || std::is_enum_v<T>) return "diuxXc";
    return "s";
}

template <typename T>
Argument MakeArgument(const T& value) {
    if constexpr (std::is_floating_point_v<T>) {
        return static_cast<double>(value);
    } else if constexpr (std::is_unsigned_v<T>) {
        return static_cast<unsigned long long>(value);
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        return static_cast<long long>(value);
    } else {
        return std::string_view(value);
    }
}

constexpr bool Fits(std::string_view format, std::span<const std::string_view> conversions) {
    std::size_t used = 0;
    for (auto at = format.find('%'); at != format.npos; at = format.find('%', at + 1)) {
        at = format.find_first_not_of(MODIFIERS, at + 1);
        if (at == format.npos) return false;
        if (format[at] == '%') continue;
        if (used == conversions.size()) return false;
        if (conversions[used++].find(format[at]) == format.npos) return false;
    }
    return used == conversions.size();
}

void FormatDoesNotFitItsArguments();  // not constexpr: calling it stops the compiler

template <typename... Args>
struct CheckedFormat {
    consteval CheckedFormat(const char* literal) : text(literal) {
        const std::array<std::string_view, sizeof...(Args)> conversions{ConversionsFor<Args>()...};
        if (!Fits(text, conversions)) FormatDoesNotFitItsArguments();
    }
    std::string_view text;
};

std::string Expand(std::string_view format, std::span<const Argument> arguments);

}  // namespace format_detail

template <typename... Args>
using FormatString = format_detail::CheckedFormat<std::type_identity_t<Args>...>;

template <typename... Args>
std::string Format(FormatString<Args...> format, const Args&... args) {
    const std::array<format_detail::Argument, sizeof...(Args)> arguments{
        format_detail::MakeArgument(args)...};
    return format_detail::Expand(format.text, arguments);
}
