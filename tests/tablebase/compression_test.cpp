/*
 * Checks how compressed table files are opened and decoded, from the checksum and the Huffman
 * codes up to whole blocks. Short hand-written bit streams pin the decoder's results, and a built
 * header is damaged byte by byte to see which error opening it reports. The last test damages a
 * compressed sample at random and gives whatever still opens to the decoder.
 */
#include <gmock/gmock.h>

#include <random>

#include "platform/files.h"
#include "support/scratch_directory.h"
#include "support/tablebase_encoder.h"
#include "tablebase/block_decoder.h"

using Error = CompressedFileError;

namespace {

// The directory is made once and each call writes the same file name again. The opened file is a
// temporary that ends with the return statement, so info has to be filled by then.
Error Open(const std::string& contents, CompressedFileInfo& info) {
    static const ScratchDirectory directory;
    return CompressedFileOpen(info,
                              OpenFile(directory.Write("file", contents), FileMode::Read).get());
}

std::optional<std::string> Decode(const CompressedFileInfo& info, std::string_view stored,
                                  std::size_t size) {
    std::vector<std::uint8_t> output(size);
    if (!DecodeLz(info, AsBytes(stored), output)) return std::nullopt;
    return std::string(output.begin(), output.end());
}

std::vector<int> DecodeSymbols(const std::vector<int>& lengths, std::string_view bits, int count) {
    const std::string bytes = PackBits(bits);
    BitReader reader(AsBytes(bytes));
    const HuffDecodeTable table = HuffBuildDecodeTable(lengths, 2).value();
    std::vector<int> symbols;
    while (count-- > 0) symbols.push_back(table.Decode(reader));
    EXPECT_FALSE(reader.overrun());
    return symbols;
}

}  // namespace

TEST(Compression, ChecksumIsTheFormatsOwn) {
    EXPECT_EQ(Crc32(AsBytes("123456789")), 0x20D421B6);
    EXPECT_EQ(Crc32(AsBytes("abc")), 0xCADBBEC2);
}

TEST(Compression, CodesAreCanonicalAndComplete) {
    using testing::ElementsAre;
    // Shorter codes come first and equal lengths go by symbol: lengths 1, 2, 3, 3 give 0, 10, 110
    // and 111, so 111 reads as symbol 3.
    EXPECT_THAT(DecodeSymbols({1, 2, 3, 3}, "111 0 110 10", 4), ElementsAre(3, 0, 2, 1));
    EXPECT_THAT(DecodeSymbols({4, 1, 3, 4, 2}, "1110 1111 0 110", 4), ElementsAre(0, 3, 1, 2));
    EXPECT_THAT(DecodeSymbols({2, 1, 3, 3}, "0 0 10 110 111", 5), ElementsAre(1, 1, 0, 2, 3));
    // A lone symbol takes no bits, and with no symbol in use each read gives 0.
    EXPECT_THAT(DecodeSymbols({0, 0, 1}, "", 2), ElementsAre(2, 2));
    EXPECT_THAT(DecodeSymbols({0, 0, 0}, "", 2), ElementsAre(0, 0));
    // Refused in turn: a code with room left over, one with too many codes, a lone symbol whose
    // length is not 1, and a length of 32 added to a code that is already full.
    for (const auto& lengths : {std::vector{2, 2, 2}, {1, 1, 1, 1}, {0, 2}, {1, 1, 32}}) {
        EXPECT_FALSE(HuffBuildDecodeTable(lengths, 2));
    }
}

TEST(Compression, MatchesRepeatEarlierOutput) {
    std::vector<int> lengths(TB_SYMBOLS);
    // The codes become 00 for a, 01 for b, 10 for 266, 110 for 289 and 111 for 303.
    lengths['a'] = lengths['b'] = lengths[266] = 2;
    lengths[289] = lengths[303] = 3;
    CompressedFileInfo info;
    info.decode_table = HuffBuildDecodeTable(lengths, 13).value();
    info.distances = {1, 2};

    const std::string stored = PackBits("00 01 110 111 1 10");
    // After a and b, 19 letters are copied from two back and 11 from one back, so a match may run
    // on into its own output.
    EXPECT_EQ(Decode(info, stored, 32), "ababababababababababa" + std::string(11, 'a'));
    EXPECT_EQ(Decode(info, stored, 10), "ababababab");
    EXPECT_FALSE(Decode(info, stored, 40)) << "the stream ends";
    EXPECT_FALSE(Decode(info, PackBits("00 110"), 3)) << "the match starts before the block";
}

TEST(Compression, EachFaultOfAHeaderIsNamed) {
    const std::string good = CompressedHeader{{100, 8192, 7}, 50}.Bytes();
    const struct {
        std::size_t at;
        char byte;
        bool sealed;
        Error error;
    } cases[] = {
        {0, 'x', true, Error::None},    {0, 'x', false, Error::Broken},
        {58, ' ', true, Error::Read},   {63, 1, true, Error::Read},
        {64, 127, true, Error::Read},   {67, 83, true, Error::Broken},
        {70, 17, true, Error::Broken},  {71, 23, true, Error::Broken},
        {72, 127, true, Error::Broken}, {75, 0, true, Error::Broken},
        {79, 0, true, Error::Broken},
    };
    CompressedFileInfo info;
    for (const auto& fault : cases) {
        std::string header = good;
        header[fault.at] = fault.byte;
        // With the checksum renewed the damage itself is judged. The same x at byte 0 is accepted
        // with a new seal and Broken without one.
        if (fault.sealed) SealHeader(header, header.size());
        EXPECT_EQ(Open(header, info), fault.error) << fault.at;
    }
    EXPECT_EQ(Open(good.substr(0, 79), info), Error::Read);
    EXPECT_EQ(Open(good.substr(0, good.size() - 1), info), Error::Read);
}

// Tells most under the sanitizers.
TEST(Compression, NoDamageLeadsOutOfBounds) {
    std::mt19937 random(1);
    std::string plain;
    while (plain.size() < 8000) plain.append(1 + random() % 20, static_cast<char>(random() % 40));
    const std::string good = CompressTable(plain);
    CompressedFileInfo info;
    ASSERT_EQ(Open(good, info), Error::None);
    const auto header_bytes = static_cast<std::size_t>(CompressedBlockOffset(info, 0));
    ASSERT_EQ(Decode(info, good.substr(header_bytes), plain.size()), plain);

    int accepted = 0;
    for (int round = 0; round < 2000; ++round) {
        std::string file = good;
        // Flips one bit after the first 64 bytes of the header, then overwrites one byte anywhere.
        // Without the new seal the checksum would reject damaged headers before their fields were
        // tried.
        file[64 + random() % (header_bytes - 64)] ^= static_cast<char>(1 << random() % 8);
        file[random() % file.size()] = static_cast<char>(random());
        SealHeader(file, header_bytes);
        if (Open(file, info) != Error::None) continue;
        ++accepted;
        // The result is ignored, as damaged data may either decode or fail.
        Decode(info, file.substr(header_bytes), info.unpacked_size(0));
    }
    EXPECT_GT(accepted, 100);
}
