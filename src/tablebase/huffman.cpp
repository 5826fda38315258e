/*
 * Reads the code lengths of an alphabet from a bit stream and turns them into the table that
 * Decode walks. A large alphabet's lengths are themselves Huffman coded, so HuffReadCodeLengths
 * and HuffBuildDecodeTable first serve a small one that is listed plainly. The codes are not in
 * the stream, as they follow from the lengths alone.
 */
#include "tablebase/huffman.h"

#include <algorithm>
#include <array>

namespace {

// Lengths are listed plainly for an alphabet of up to this size, and are coded for a larger one.
constexpr std::size_t SMALL_ALPHABET = 128;

using Lengths = std::vector<int>;

// The first 5 bits give the width of each length. A length of zero is followed by 4 bits that
// extend it: a 6 there makes 7 zeros in all.
std::optional<Lengths> ReadPlainLengths(BitReader& bits, std::size_t symbols) {
    constexpr int ZERO_RUN_BITS = 4;
    const int width = static_cast<int>(bits.Read(HUFF_LENGTH_BITS));
    Lengths lengths;
    while (lengths.size() < symbols) {
        const int length = static_cast<int>(bits.Read(width));
        lengths.insert(lengths.end(), length == 0 ? 1 + bits.Read(ZERO_RUN_BITS) : 1, length);
    }
    if (lengths.size() > symbols) return std::nullopt;
    return lengths;
}

// Short runs are a symbol each. The symbols after them stand for ever wider ranges.
std::uint64_t ReadRun(BitReader& bits, const HuffDecodeTable& run_code) {
    constexpr int SHORTEST_RUN = 2;
    constexpr int SHORT_RUNS = 32;
    const int symbol = run_code.Decode(bits);
    if (symbol < SHORT_RUNS) return SHORTEST_RUN + symbol;
    // Symbols 0 to 31 are runs of 2 to 33. Then 32 is 34, 33 with one more bit is 35 or 36, and 34
    // with two is 37 to 40.
    const int extra_bits = symbol - SHORT_RUNS;
    return SHORTEST_RUN + SHORT_RUNS - 1 + (1ULL << extra_bits) + bits.Read(extra_bits);
}

// Two small codes come first: one for a length and whether it repeats, one for how often.
std::optional<Lengths> ReadCodedLengths(BitReader& bits, std::size_t symbols) {
    constexpr int ROOT_BITS = 8;
    const std::optional<Lengths> both = HuffReadCodeLengths(bits, SMALL_ALPHABET);
    if (!both) return std::nullopt;
    const std::span<const int> halves = *both;
    const auto length_code = HuffBuildDecodeTable(halves.first(SMALL_ALPHABET / 2), ROOT_BITS);
    const auto run_code = HuffBuildDecodeTable(halves.last(SMALL_ALPHABET / 2), ROOT_BITS);
    if (!length_code || !run_code) return std::nullopt;

    Lengths lengths;
    while (lengths.size() < symbols) {
        const int symbol = length_code->Decode(bits);
        // Symbol 5 is a single length of 5, and symbol 37 is a run of them.
        const std::uint64_t run = symbol < HUFF_LENGTHS ? 1 : ReadRun(bits, *run_code);
        // Tested before inserting, as a run can be over four billion long.
        if (run > symbols - lengths.size()) return std::nullopt;
        lengths.insert(lengths.end(), static_cast<std::size_t>(run), symbol % HUFF_LENGTHS);
    }
    return lengths;
}

void AddCode(HuffDecodeTable& table, int symbol, std::uint64_t code, int length) {
    std::vector<std::int16_t>& entries = table.entries;
    int beyond_root = length - table.root_bits;
    if (beyond_root <= 0) {
        // A short code fills every root entry that begins with it: with 8 root bits, code 5 of
        // length 3 takes entries 160 to 191. The largest value, 1023 * 32 + 31, just fits into a
        // signed 16-bit entry.
        std::fill_n(&entries[code << -beyond_root], 1 << -beyond_root,
                    symbol * HUFF_LENGTHS + length);
        return;
    }
    std::size_t at = code >> beyond_root;
    while (beyond_root-- > 0) {
        // Zero marks a node that has no children yet. They are appended as a pair, which may move
        // the vector, so nodes are known by index.
        if (entries[at] == 0) {
            entries[at] = static_cast<std::int16_t>(-static_cast<int>(entries.size()));
            entries.resize(entries.size() + 2);
        }
        at = -entries[at] + (code >> beyond_root & 1);
    }
    entries[at] = static_cast<std::int16_t>(symbol);
}

}  // namespace

std::optional<HuffDecodeTable> HuffBuildDecodeTable(std::span<const int> lengths, int root_bits) {
    std::array<std::size_t, HUFF_LENGTHS> counts{};
    for (const int length : lengths) {
        // A plainly listed length can be up to 31 bits wide, so this keeps the index within
        // `counts`.
        if (length >= HUFF_LENGTHS) return std::nullopt;
        ++counts[length];
    }

    HuffDecodeTable table{root_bits, std::vector<std::int16_t>(1U << root_bits)};
    const std::size_t used = lengths.size() - counts[0];
    if (used == 0) return table;
    if (used == 1 && counts[1] == 1) {
        const auto symbol = std::find(lengths.begin(), lengths.end(), 1) - lengths.begin();
        AddCode(table, static_cast<int>(symbol), 0, 0);
        return table;
    }

    // Shorter codes come first, and within one length the symbols are in order.
    std::array<std::uint64_t, HUFF_LENGTHS + 1> next_code{};
    for (int length = 1; length < HUFF_LENGTHS; ++length) {
        // Lengths 1, 2, 2 give the first codes 0 and 2, hence the codes 0, 10 and 11. A set that
        // fills the code space exactly ends at 2^32.
        next_code[length + 1] = (next_code[length] + counts[length]) * 2;
    }
    if (next_code[HUFF_LENGTHS] != 1ULL << HUFF_LENGTHS) return std::nullopt;
    for (int symbol = 0; const int length : lengths) {
        if (length > 0) AddCode(table, symbol, next_code[length]++, length);
        ++symbol;
    }
    return table;
}

std::optional<std::vector<int>> HuffReadCodeLengths(BitReader& bits, std::size_t symbols) {
    const bool all_zero = bits.Read(1) == 1;
    if (all_zero) return Lengths(symbols);
    return symbols <= SMALL_ALPHABET ? ReadPlainLengths(bits, symbols)
                                     : ReadCodedLengths(bits, symbols);
}
