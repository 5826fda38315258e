// The header of a compressed tablebase file. Such a file holds the bytes of a plain one in blocks
// that are compressed one by one. Its numbers are big-endian:
//
//   64 bytes   a line of text that names the compressor, padded with zeros
//   16 bytes   the header's length, the block size 2^e, the number of blocks n, a format tag
//   8n bytes   checksums of the blocks, which are not checked
//   e bits     each: n stored sizes, the last block's unpacked size, and 24 match distances
//              the code lengths of the 1024 symbols, from the next whole byte
//   4 bytes    the checksum of all this; then come the blocks
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <span>
#include <vector>

#include "tablebase/huffman.h"

constexpr int TB_SYMBOLS = 1024;
constexpr int TB_MATCH_DISTANCES = 24;

struct CompressedFileInfo {
    HuffDecodeTable decode_table;
    std::array<std::uint32_t, TB_MATCH_DISTANCES> distances{};
    std::uint32_t block_size = 0;
    std::uint32_t last_block_size = 0;
    std::uint32_t block_count = 0;

    // A full set of tables has hundreds of millions of blocks, so only some offsets are kept.
    std::vector<std::uint64_t> anchors;
    std::vector<std::uint16_t> stored_sizes_less_one;

    std::uint32_t stored_size(std::size_t block) const { return stored_sizes_less_one[block] + 1; }
    std::uint32_t unpacked_size(std::size_t block) const {
        return block + 1 == block_count ? last_block_size : block_size;
    }
};

enum class CompressedFileError { None, Read, OutOfMemory, Broken };

CompressedFileError CompressedFileOpen(CompressedFileInfo& info, std::FILE* file);

std::uint64_t CompressedBlockOffset(const CompressedFileInfo& info, std::size_t block);

// Not the common CRC-32: the polynomial is added when the bit shifted out is 0.
std::uint32_t Crc32(std::span<const std::uint8_t> bytes);
