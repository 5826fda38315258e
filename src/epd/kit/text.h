// Characters, words and numbers as the kit reads them: plain ASCII, whatever the locale.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

constexpr std::string_view EPD_WHITE_SPACE = " \t\n\v\f\r";

constexpr char EPDLowerCase(char letter) {
    return letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
}

std::string EPDLowerCase(std::string_view text);

// Where the name stands in a table of names, which are compared exactly.
std::optional<std::size_t> EPDIndexOf(std::span<const std::string_view> names,
                                      std::string_view name);

// The words between the white space. There is no quoting and no other delimiter.
std::vector<std::string> EPDTokenize(std::string_view line);

// Joins the words with blanks into lines of at most 79 characters.
std::string EPDWrapWords(const std::vector<std::string>& words);

// The decimal number at the start of the text, 0 without one. It saturates.
std::int64_t EPDReadInteger(const std::string& text);
