#include "tablebase/block_decoder.h"

#include <algorithm>

namespace {

constexpr int LITERALS = 256;
constexpr int LENGTH_CODES = 32;  // for each distance
static_assert(LITERALS + TB_MATCH_DISTANCES * LENGTH_CODES == TB_SYMBOLS);

// Short lengths have a code each. The codes after them stand for ever wider ranges.
std::size_t ReadMatchLength(BitReader& bits, int code) {
    constexpr int LAST_SHORT_CODE = 14;
    if (code <= LAST_SHORT_CODE) return code + 1;
    const int extra_bits = code - LAST_SHORT_CODE;
    return LAST_SHORT_CODE + (1U << extra_bits) + bits.Read(extra_bits);
}

}  // namespace

bool DecodeLz(const CompressedFileInfo& info, std::span<const std::uint8_t> stored,
              std::span<std::uint8_t> output) {
    BitReader bits(stored);
    for (std::size_t at = 0; at < output.size();) {
        const int symbol = info.decode_table.Decode(bits);
        if (symbol < LITERALS) {
            output[at++] = static_cast<std::uint8_t>(symbol);
            continue;
        }
        const int match = symbol - LITERALS;
        const std::size_t distance = info.distances[match / LENGTH_CODES];
        if (distance == 0 || distance > at) return false;

        // Byte by byte, because a match that overlaps its source repeats itself.
        const std::size_t length = ReadMatchLength(bits, match % LENGTH_CODES);
        for (const std::size_t end = std::min(at + length, output.size()); at < end; ++at) {
            output[at] = output[at - distance];
        }
    }
    return !bits.overrun();
}
