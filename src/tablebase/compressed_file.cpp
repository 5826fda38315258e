/*
 * Reads and checks the header of a compressed tablebase file, and finds where a block starts in
 * it. CompressedFileOpen tests the fixed fields first and only then reads the whole header, whose
 * checksum ParseHeader verifies before it decodes the rest. Block sizes, match distances and code
 * lengths share one bit stream, so they must be read in this order. The offsets kept on the way
 * are what CompressedBlockOffset later starts from.
 */
#include "tablebase/compressed_file.h"

#include <algorithm>
#include <new>

#include "platform/files.h"

namespace {

constexpr std::size_t BANNER_BYTES = 64;
constexpr std::size_t FIXED_BYTES = 80;
constexpr std::size_t CHECKSUM_BYTES = 4;
constexpr std::uint32_t FORMAT_TAG = 0x004001F5;
constexpr std::uint32_t LARGEST_EXPONENT = 16;
constexpr std::uint32_t LONGEST_HEADER = 32 << 20;  // the largest table needs a quarter of this
constexpr int ROOT_BITS = 13;
// For 16 blocks this keeps one offset of 8 bytes and 16 sizes of 2 bytes, 40 bytes in place of
// 128.
constexpr std::size_t BLOCKS_PER_ANCHOR = 16;

using Bytes = std::span<const std::uint8_t>;

constexpr auto tb_crc_table = [] {
    constexpr std::uint32_t POLYNOMIAL = 0xEDB88320;
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t byte = 0; byte < table.size(); ++byte) {
        std::uint32_t crc = byte;
        for (int bit = 0; bit < 8; ++bit) crc = crc & 1 ? crc >> 1 : crc >> 1 ^ POLYNOMIAL;
        table[byte] = crc;
    }
    return table;
}();

// Any words will do. The header's checksum guards them.
bool IsBanner(Bytes banner) {
    constexpr std::array<std::uint8_t, 6> ending = {'\r', '\n', 0, 0, 0, 0};
    return std::equal(ending.begin(), ending.end(), banner.last(ending.size()).begin());
}

struct FixedFields {
    std::uint32_t header_bytes;
    std::uint32_t unused;
    std::uint32_t exponent;
    std::uint32_t distances;
    std::uint32_t blocks;
    std::uint32_t tag;
};

FixedFields ReadFixedFields(BitReader bits) {
    // The braces guarantee that the reads run from left to right. Their 128 bits are the 16 bytes
    // after the banner.
    return {bits.Read(32), bits.Read(16), bits.Read(8), bits.Read(8), bits.Read(32), bits.Read(32)};
}

bool ReadStart(std::FILE* file, std::span<std::uint8_t> bytes) {
    return SeekFile(file, 0) && std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

void ReadBlockSizes(CompressedFileInfo& info, const FixedFields& fields, BitReader& bits) {
    info.block_size = 1U << fields.exponent;
    info.block_count = fields.blocks;
    const auto read_size = [&] {
        // A full block's size 2^e does not fit into e bits and is stored as 0. Less one, even
        // 65536 fits into the 16 bits kept for it.
        const std::uint32_t size = bits.Read(static_cast<int>(fields.exponent));
        return size == 0 ? info.block_size : size;
    };

    info.anchors.resize(fields.blocks / BLOCKS_PER_ANCHOR + 1);
    info.stored_sizes_less_one.resize(fields.blocks);
    std::uint64_t offset = fields.header_bytes;
    for (std::size_t block = 0; block < fields.blocks; ++block) {
        if (block % BLOCKS_PER_ANCHOR == 0) info.anchors[block / BLOCKS_PER_ANCHOR] = offset;
        info.stored_sizes_less_one[block] = static_cast<std::uint16_t>(read_size() - 1);
        offset += info.stored_size(block);
    }
    info.last_block_size = read_size();
}

bool ParseHeader(CompressedFileInfo& info, const FixedFields& fields, Bytes header) {
    const Bytes checked = header.first(header.size() - CHECKSUM_BYTES);
    if (Crc32(checked) != BitReader(header.last(CHECKSUM_BYTES)).Read(32)) return false;
    // The two checksums of each block are passed over. The count is widened so that the product
    // cannot overflow, and is checked against the header's length before it sizes any vector.
    const std::uint64_t streams = FIXED_BYTES + std::uint64_t{fields.blocks} * 2 * CHECKSUM_BYTES;
    if (fields.blocks == 0 || streams > checked.size()) return false;

    BitReader bits(checked.subspan(static_cast<std::size_t>(streams)));
    ReadBlockSizes(info, fields, bits);
    for (auto& distance : info.distances) distance = bits.Read(static_cast<int>(fields.exponent));
    bits.SkipToByte();

    const auto lengths = HuffReadCodeLengths(bits, TB_SYMBOLS);
    auto table = lengths ? HuffBuildDecodeTable(*lengths, ROOT_BITS) : std::nullopt;
    if (!table || bits.overrun()) return false;
    info.decode_table = std::move(*table);
    return true;
}

}  // namespace

// On any result but None, `info` may be partly filled and must not be used.
CompressedFileError CompressedFileOpen(CompressedFileInfo& info, std::FILE* file) {
    using Error = CompressedFileError;
    std::array<std::uint8_t, FIXED_BYTES> start{};
    if (!ReadStart(file, start) || !IsBanner(Bytes(start).first(BANNER_BYTES))) return Error::Read;

    const FixedFields fields = ReadFixedFields(BitReader(Bytes(start).subspan(BANNER_BYTES)));
    if (fields.exponent > LARGEST_EXPONENT || fields.header_bytes < FIXED_BYTES + CHECKSUM_BYTES ||
        fields.distances != TB_MATCH_DISTANCES || fields.tag != FORMAT_TAG) {
        return Error::Broken;
    }
    // A header longer than the file counts as a read error, as for a file cut short, and is found
    // before anything is allocated.
    if (fields.header_bytes > FileSize(file).value_or(0)) return Error::Read;
    if (fields.header_bytes > LONGEST_HEADER) return Error::Broken;

    try {
        std::vector<std::uint8_t> header(fields.header_bytes);
        if (!ReadStart(file, header)) return Error::Read;
        return ParseHeader(info, fields, header) ? Error::None : Error::Broken;
    } catch (const std::bad_alloc&) {
        return Error::OutOfMemory;
    }
}

// At most 15 sizes are added to an anchor: block 35 starts at anchors[2], the offset of block 32,
// plus the stored sizes of blocks 32, 33 and 34.
std::uint64_t CompressedBlockOffset(const CompressedFileInfo& info, std::size_t block) {
    std::uint64_t offset = info.anchors[block / BLOCKS_PER_ANCHOR];
    for (std::size_t before = block - block % BLOCKS_PER_ANCHOR; before < block; ++before) {
        offset += info.stored_size(before);
    }
    return offset;
}

std::uint32_t Crc32(Bytes bytes) {
    std::uint32_t crc = 0;
    for (const std::uint8_t byte : bytes) crc = crc >> 8 ^ tb_crc_table[(crc ^ byte) & 0xFF];
    return crc;
}
