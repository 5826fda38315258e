#include "tablebase/registration.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "tablebase/fatal.h"
#include "tablebase/material.h"
#include "tablebase/storage.h"

namespace {

using namespace std::string_view_literals;

// What "egtb" reports for the decoding of compressed files: for each file its tables, and once any
// compressed file has been read, a block to decode into for each thread that may decode at once.
// The tables are the code of 8192 root entries and 2048 more of two bytes, the distances, the
// fixed fields, and the offsets of the blocks: two bytes for each, and four for every sixteenth.
constexpr std::size_t DECODE_TABLE_BYTES = 20634;
constexpr std::size_t DECODE_BLOCK_BYTES = 8256;  // the block, and the decoder's state
constexpr std::size_t DECODING_THREADS = 1024;

// Counts the files over all the registrations, as the blocks once needed are needed again.
int tb_compressed_files_seen = 0;

std::size_t DecodeTablesBytes(const CompressedFileInfo& info) {
    return DECODE_TABLE_BYTES + 2 * std::size_t{info.block_count} + 4 * (info.block_count / 16);
}

std::uint64_t EntriesPerPart(const TbDescriptor& table) {
    return TB_PART_BYTES / table.entry_bytes();
}

std::size_t PartCount(const TbDescriptor& table, int side) {
    return table.flags & TB_SPLIT ? table.entries[side] / EntriesPerPart(table) + 1 : 1;
}

// How a part's file may be named: as a plain file, then as a compressed one under its own name and
// under those that suit file systems which allow one dot, no dot, or eight letters.
struct Spelling {
    std::string_view between;  // the table's name and the side; a split part has its number here
    std::string_view ending;
    bool compressed = true;
    bool whole_tables_only = false;
    bool five_men_at_most = false;
};
constexpr std::array<Spelling, 5> SPELLINGS = {{
    {.between = ".", .ending = "", .compressed = false},
    {.between = ".", .ending = ".emd"},
    {.between = "_", .ending = ".emd", .whole_tables_only = true},
    {.between = "_", .ending = "_emd", .whole_tables_only = true},
    {.between = "", .ending = ".emd", .five_men_at_most = true},
}};
constexpr std::string_view PART_LETTERS = "0123456789abcdefgh";
constexpr std::size_t LONGEST_NAME = sizeof(TbDescriptor::name) - 1 + ".a.nbw.emd"sv.size();

bool Spells(const Spelling& spelling, const TbDescriptor& table) {
    return !(spelling.whole_tables_only && table.flags & TB_SPLIT) &&
           !(spelling.five_men_at_most && table.men() > 5);
}

// Replaces what follows the directory in `path`, which has room for the longest name.
void SpellPath(std::string& path, std::size_t directory_end, const Spelling& spelling,
               const TbDescriptor& table, int side, std::size_t part) {
    path.resize(directory_end);
    path += table.name;
    if (table.flags & TB_SPLIT && spelling.between == ".") {
        path.append(".").append(1, PART_LETTERS[part]);
    }
    path.append(spelling.between).append(side == 0 ? "nbw" : "nbb").append(spelling.ending);
}

void TbCheckFileSize(const TbDescriptor& table, int side, std::uint64_t entries,
                     const std::string& path) {
    const bool split = table.flags & TB_SPLIT;
    const std::uint64_t full = split ? EntriesPerPart(table) : table.entries[side];
    const std::uint64_t rest = split ? table.entries[side] % full : full;
    if (entries != full && entries != rest) {
        TbFatal("%s corrupted %u %u %u", path, full, rest, entries);
    }
}

// Large tables are taken on trust. Whatever their files lack has no value when it is probed.
void CheckPlainFile(const TbDescriptor& table, int side, std::FILE* file, const std::string& path) {
    if (table.flags & TB_TWO_BYTE || table.entries[side] >= TB_PART_BYTES) return;
    const std::optional<std::uint64_t> size = FileSize(file);
    if (!size) TbFatal("Seek in %s failed", path);
    TbCheckFileSize(table, side, *size, path);
}

CompressedFileInfo ReadCompressedHeader(const TbDescriptor& table, int side, std::FILE* file,
                                        const std::string& path) {
    // In the order of CompressedFileError.
    constexpr const char* reasons[] = {"", "read error", "out of memory", "file broken"};
    CompressedFileInfo info;
    const CompressedFileError error = CompressedFileOpen(info, file);
    if (error != CompressedFileError::None) {
        TbFatal("Unable to read %s - %s", path, reasons[static_cast<int>(error)]);
    }
    if (info.block_size != TB_BLOCK_SIZE) {
        TbFatal("%s: Unsupported block size %d", path, info.block_size);
    }
    const std::uint64_t bytes = (info.block_count - 1ULL) * TB_BLOCK_SIZE + info.last_block_size;
    TbCheckFileSize(table, side, bytes / table.entry_bytes(), path);
    ++tb_compressed_files_seen;
    tb_decode_memory += DecodeTablesBytes(info);
    return info;
}

std::optional<TbPart> FindPart(std::string& path, std::size_t directory_end,
                               const TbDescriptor& table, int side, std::size_t part) {
    for (const Spelling& spelling : SPELLINGS) {
        if (!Spells(spelling, table)) continue;
        SpellPath(path, directory_end, spelling, table, side, part);
        const File file = OpenFile(path, FileMode::Read);
        if (!file) continue;
        std::optional<CompressedFileInfo> compressed;
        if (spelling.compressed) {
            compressed = ReadCompressedHeader(table, side, file.get(), path);
        } else {
            CheckPlainFile(table, side, file.get(), path);
        }
        return TbPart{.path = TbOrDie(path.size() + 1, [&] { return path; }),
                      .compressed = std::move(compressed)};
    }
    return std::nullopt;
}

// Goes on from the parts that earlier directories supplied. True when the side has any.
bool TbRegisterTable(std::string& path, std::size_t directory_end, const TbDescriptor& table,
                     int side) {
    std::unique_ptr<TbStorage>& storage = tb_storage[table.id][side];
    const std::size_t parts = PartCount(table, side);
    for (auto next = storage ? storage->parts.size() : 0; next < parts; ++next) {
        std::optional<TbPart> part = FindPart(path, directory_end, table, side, next);
        if (!part) break;
        if (!storage) {
            storage = TbOrDie(sizeof(TbStorage), [] { return std::make_unique<TbStorage>(); });
            TbOrDie(parts * sizeof(TbPart), [&] { storage->parts.reserve(parts); });
        }
        storage->parts.push_back(std::move(*part));
        ++storage->usable_parts;
        TbAddMaterialSignature(table);
    }
    return storage != nullptr;
}

// The names of the files are written after the directory in one path, which is allocated once.
int RegisterDirectory(std::string_view directory) {
    if (!DriveIsReady(directory)) return 0;
    std::string path = TbOrDie(directory.size() + 1 + LONGEST_NAME + 1, [&] {
        std::string joined = JoinPath(directory, "");
        joined.reserve(joined.size() + LONGEST_NAME);
        return joined;
    });
    const std::size_t directory_end = path.size();
    int most_men = 0;
    for (const TbDescriptor& table : std::span(tb_descriptors).subspan(1)) {
        for (int side = 0; side <= table.stored_side(1); ++side) {
            if (TbRegisterTable(path, directory_end, table, side)) most_men = table.men();
        }
    }
    return most_men;
}

}  // namespace

int TbRegisterDirectories(std::string_view directories) {
    tb_storage = {};
    tb_decode_memory = 0;
    int most_men = 0;
    for (std::size_t start = 0; start <= directories.size();) {
        const auto end = std::min(directories.find_first_of(",;", start), directories.size());
        most_men = std::max(most_men, RegisterDirectory(directories.substr(start, end - start)));
        start = end + 1;
    }
    if (tb_compressed_files_seen != 0) tb_decode_memory += DECODING_THREADS * DECODE_BLOCK_BYTES;
    return most_men;
}
