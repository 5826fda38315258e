/*
 * Turns book records into file bytes and back, and checks what it reads. A lookup goes from a
 * key's slot to its index word, then to the cluster's count and records, which are decoded and
 * tested before the caller gets them. The encoders mirror the decoder word for word, so a change
 * of layout has to be made in both.
 */
#include "book/format.h"

#include <bit>
#include <cmath>
#include <optional>

#include "board/legality.h"
#include "common/game.h"
#include "common/text.h"
#include "platform/files.h"

namespace {

constexpr int RECORD_SIZE = 4 * BOOK_WORD_SIZE;
constexpr int FLAGS_SHIFT = 24;
constexpr int MAJOR_VERSION_SHIFT = 16;
constexpr int OLDEST_MAJOR_VERSION = 23;

struct Mark {
    std::string_view text;
    BookFlag flag;
};
// In rising order of flag, which makes AnnotationMark return the lowest: for 0x0A, GOOD_MOVE with
// BAD_MOVE, it gives "?".
constexpr std::array<Mark, 5> all_marks = {
    {{"??", BLUNDER}, {"?", BAD_MOVE}, {"=", EQUAL_MOVE}, {"!", GOOD_MOVE}, {"!!", FORCED_MOVE}}};

std::uint32_t ReadLE32(const unsigned char* bytes) {
    // The top byte is widened first because 0x80 << 24 would not fit in the int that a byte is
    // promoted to.
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | std::uint32_t{bytes[3]} << 24;
}

std::optional<std::uint32_t> ReadWordAt(std::FILE* book, std::uint64_t offset) {
    std::array<unsigned char, BOOK_WORD_SIZE> bytes;
    if (!SeekFile(book, offset) || std::fread(bytes.data(), bytes.size(), 1, book) != 1) return {};
    return ReadLE32(bytes.data());
}

BookRecord DecodeRecord(const unsigned char* bytes) {
    const auto word = [&](int n) { return ReadLE32(bytes + n * BOOK_WORD_SIZE); };
    return {.position_key = word(0) | HashKey{word(1)} << 32,
            .status_flags = word(2) >> FLAGS_SHIFT,
            .played_count = static_cast<int>(word(2) & MAX_PLAYED_COUNT),
            .learn_value = std::bit_cast<float>(word(3))};
}

}  // namespace

// A doubled mark is tried before a single one, so "!!" gives 0x10 alone, while "!?" is read as two
// marks and gives 0x0A. An unknown character is skipped.
unsigned AnnotationFlags(std::string_view marks) {
    unsigned flags = 0;
    while (!marks.empty()) {
        const bool doubled = marks.starts_with("??") || marks.starts_with("!!");
        const std::string_view text = marks.substr(0, doubled ? 2 : 1);
        const auto mark = std::ranges::find(all_marks, text, &Mark::text);
        if (mark != all_marks.end()) flags |= mark->flag;
        marks.remove_prefix(text.size());
    }
    return flags;
}

std::string_view AnnotationMark(unsigned flags) {
    for (const Mark& mark : all_marks) {
        if (flags & mark.flag) return mark.text;
    }
    return "";
}

HashKey BookKey(HashKey before, HashKey after, Colour mover) {
    // Sixteen bits, one more than BookSlot looks at, so the moves of a position all share one
    // slot.
    constexpr HashKey TOP = HashKey{0xFFFF} << 48;
    return (before & TOP) | (KeyWithSide(after, mover) & ~TOP);
}

HashKey BookKey(SearchBlock& block, int ply, Colour side, Move move) {
    const HashKey after =
        AfterMove(block, ply, side, move, [&] { return block.position.hash_key; });
    return BookKey(block.position.hash_key, after, side);
}

BookRecord* BookCluster::Find(HashKey key) {
    const auto record = std::ranges::find(records, key, &BookRecord::position_key);
    return record == records.end() ? nullptr : &*record;
}

BookCluster ReadBookCluster(std::FILE* book, int slot) {
    const std::uint32_t offset = ReadWordAt(book, slot * BOOK_WORD_SIZE).value_or(EMPTY_SLOT);
    // EMPTY_SLOT lies above the highest offset, so this also catches unused slots and index words
    // that could not be read.
    if (offset < BOOK_INDEX_SIZE || offset > MAX_CLUSTER_OFFSET) return {};
    const std::uint32_t count = ReadWordAt(book, offset).value_or(0);
    if (count == 0 || count > MAX_CLUSTER_RECORDS) return {};

    // At least the version word follows a cluster that has not been cut short.
    std::vector<unsigned char> bytes(count * RECORD_SIZE + BOOK_WORD_SIZE);
    // Continues right after the count, where ReadWordAt left the file.
    if (std::fread(bytes.data(), bytes.size(), 1, book) != 1) return {};

    BookCluster cluster{offset, {}};
    for (std::uint32_t i = 0; i < count; ++i) {
        const BookRecord record = DecodeRecord(&bytes[i * RECORD_SIZE]);
        // One foreign key or non-finite value discards the whole cluster.
        if (BookSlot(record.position_key) != slot || !std::isfinite(record.learn_value)) return {};
        cluster.records.push_back(record);
    }
    return cluster;
}

// The cluster must have as many records as when it was read, since more would overwrite what
// follows it.
bool WriteBookCluster(std::FILE* book, const BookCluster& cluster) {
    return SeekFile(book, cluster.offset) && WriteText(book, EncodeBookCluster(cluster.records)) &&
           std::fflush(book) == 0;
}

std::string EncodeBookWord(std::uint32_t word) {
    const auto byte = [&](int n) { return static_cast<char>(word >> 8 * n); };
    return {byte(0), byte(1), byte(2), byte(3)};
}

std::string EncodeBookCluster(std::span<const BookRecord> records) {
    std::string bytes = EncodeBookWord(records.size());
    for (const BookRecord& record : records) {
        bytes += EncodeBookWord(record.position_key);
        bytes += EncodeBookWord(record.position_key >> 32);
        // A count above MAX_PLAYED_COUNT would run into the flags.
        bytes += EncodeBookWord(record.status_flags << FLAGS_SHIFT | record.played_count);
        bytes += EncodeBookWord(std::bit_cast<std::uint32_t>(record.learn_value));
    }
    return bytes;
}

std::uint32_t BookVersion() {
    // The major number fills the upper half: 23.0 becomes 23 * 65536 = 1507328.
    const Words numbers = TokenizeLine(version, ".");
    return ParseInt(numbers[0]) << MAJOR_VERSION_SHIFT | ParseInt(numbers[1]);
}

bool HasUsableVersion(std::FILE* book) {
    const std::uint64_t size = FileSize(book).value_or(0);
    if (size < BOOK_WORD_SIZE) return false;
    const std::uint32_t word = ReadWordAt(book, size - BOOK_WORD_SIZE).value_or(0);
    // The comparison is signed, so a word such as 0xFFFFFFFF is negative and refused, as is the 0
    // of a failed read.
    return static_cast<std::int32_t>(word) >> MAJOR_VERSION_SHIFT >= OLDEST_MAJOR_VERSION;
}
