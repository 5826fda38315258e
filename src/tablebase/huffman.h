// Canonical Huffman codes, as compressed tablebase files store and use them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "tablebase/bit_reader.h"

constexpr int HUFF_LENGTH_BITS = 5;
constexpr int HUFF_LENGTHS = 1 << HUFF_LENGTH_BITS;

// A code of up to `root_bits` is decoded by one look-up, whose entry holds its symbol and length.
// Longer codes go on through a tree behind the root entries: a negative entry is the place of two
// children, and a child that is not negative is a symbol.
struct HuffDecodeTable {
    int root_bits = 0;
    std::vector<std::int16_t> entries;

    int Decode(BitReader& bits) const {
        int entry = entries[bits.Peek(root_bits)];
        if (entry >= 0) {
            bits.Skip(entry % HUFF_LENGTHS);
            return entry / HUFF_LENGTHS;
        }
        bits.Skip(root_bits);
        while (entry < 0) entry = entries[-entry + bits.Read(1)];
        return entry;
    }
};

// From the code lengths of up to 1024 symbols, 0 for a symbol that does not occur. Nothing unless
// the codes fill the code space exactly; only a lone symbol, or none, is decoded from no bits.
std::optional<HuffDecodeTable> HuffBuildDecodeTable(std::span<const int> lengths, int root_bits);

// Nothing when the stream does not hold that many lengths.
std::optional<std::vector<int>> HuffReadCodeLengths(BitReader& bits, std::size_t symbols);
