// Writes compressed tablebase files, which the engine itself only reads.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// From a string of '0' and '1', in which anything else is ignored. The last byte is padded.
std::string PackBits(std::string_view bits);

inline std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

struct CompressedHeader {
    std::vector<std::uint32_t> stored_sizes;
    std::uint32_t last_block_size = 0;
    std::vector<int> code_lengths = std::vector<int>(1024);
    int exponent = 13;

    std::string Bytes() const;
};

// Makes the checksum of a header right again after its other bytes were changed.
void SealHeader(std::string& file, std::size_t header_bytes);

// A block that does not shrink is stored raw.
std::string CompressTable(std::string_view plain);
