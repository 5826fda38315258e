// Cutting a line into words, and reading numbers from them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using Words = std::vector<std::string>;

// The words between runs of delimiters; none is empty.
Words TokenizeLine(std::string_view text, std::string_view delimiters);

// Is the word the name, or the beginning of it?
inline bool MatchesAbbreviation(std::string_view name, std::string_view word) {
    return !word.empty() && name.starts_with(word);
}

inline bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// The number at the front of a word: 0 if there is none, the nearest that fits if it is too large.
std::int64_t ParseInt64(std::string_view word);
int ParseInt(std::string_view word);

// A number of bytes, which a K or an M in the word multiplies. A negative one reads as 0.
std::uint64_t ParseSize(std::string_view word);
