/*
 * Splits text into words that own their characters and reads numbers from the front of a word.
 * ParseInt and ParseSize both narrow what ParseInt64 returns.
 */
#include "common/text.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

Words TokenizeLine(std::string_view text, std::string_view delimiters) {
    Words words;
    for (auto start = text.find_first_not_of(delimiters); start != text.npos;) {
        const auto end = text.find_first_of(delimiters, start);
        // For the last word, end is npos: substr trims the excess length and the next search finds
        // nothing.
        words.emplace_back(text.substr(start, end - start));
        start = text.find_first_not_of(delimiters, end);
    }
    return words;
}

std::int64_t ParseInt64(std::string_view word) {
    return std::strtoll(std::string(word).c_str(), nullptr, 10);
}

int ParseInt(std::string_view word) {
    return static_cast<int>(std::clamp<std::int64_t>(ParseInt64(word), -INT_MAX, INT_MAX));
}

std::uint64_t ParseSize(std::string_view word) {
    std::int64_t size = std::max<std::int64_t>(ParseInt64(word), 0);
    const auto scale = [&](std::string_view letters, std::int64_t factor) {
        if (word.find_first_of(letters) == word.npos) return;
        // Capping first keeps the product from overflowing. "64M" skips the K step and gives 64 *
        // 1048576 = 67108864.
        size = std::min(size, INT64_MAX / factor) * factor;
    };
    scale("Kk", 1024);
    scale("Mm", 1024 * 1024);
    return size;
}
