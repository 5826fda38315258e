/*
 * Splits lines into words, wraps words into lines, and does small lookups and conversions of text.
 */
#include "epd/kit/text.h"

#include <algorithm>
#include <cstdlib>

std::string EPDLowerCase(std::string_view text) {
    std::string lower(text);
    for (char& letter : lower) letter = EPDLowerCase(letter);
    return lower;
}

std::optional<std::size_t> EPDIndexOf(std::span<const std::string_view> names,
                                      std::string_view name) {
    const auto found = std::find(names.begin(), names.end(), name);
    if (found == names.end()) return std::nullopt;
    return found - names.begin();
}

std::vector<std::string> EPDTokenize(std::string_view line) {
    std::vector<std::string> words;
    // When a word ends the line, end is npos: substr then takes the rest, and the search from npos
    // finds nothing, which ends the loop.
    for (auto start = line.find_first_not_of(EPD_WHITE_SPACE); start != line.npos;) {
        const auto end = line.find_first_of(EPD_WHITE_SPACE, start);
        words.emplace_back(line.substr(start, end - start));
        start = line.find_first_not_of(EPD_WHITE_SPACE, end);
    }
    return words;
}

std::string EPDWrapWords(const std::vector<std::string>& words) {
    constexpr std::size_t line_width = 79;
    std::string text;
    std::size_t column = 0;
    for (const std::string& word : words) {
        // The 1 is for the blank: at column 70 a word of 8 still fits, 70 + 1 + 8 = 79, and one of
        // 9 starts a new line.
        if (column + 1 + word.size() > line_width) {
            text += '\n';
            column = 0;
        } else if (column > 0) {
            text += ' ';
            ++column;
        }
        text += word;
        column += word.size();
    }
    return text + '\n';
}

std::int64_t EPDReadInteger(const std::string& text) {
    // Reading stops at the first character that is no digit, so "12abc" gives 12.
    return std::strtoll(text.c_str(), nullptr, 10);
}
