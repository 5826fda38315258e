#include "tablebase/registration.h"

#include <algorithm>

#include "common/format.h"
#include "tablebase/fatal.h"
#include "tablebase/material.h"
#include "tablebase/storage.h"

namespace {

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

// The plain file's name, then those of the compressed one. The later ones suit file systems that
// allow one dot, no dot, or eight letters.
std::vector<std::string> FileNames(const TbDescriptor& table, int side, std::size_t part) {
    constexpr std::string_view part_letters = "0123456789abcdefgh";
    const std::string name = table.name;
    const std::string kind = side == 0 ? "nbw" : "nbb";
    const bool split = table.flags & TB_SPLIT;
    const std::string plain = name + (split ? Format(".%c.", part_letters[part]) : ".") + kind;

    std::vector<std::string> names = {plain, plain + ".emd"};
    if (!split) names.insert(names.end(), {name + "_" + kind + ".emd", name + "_" + kind + "_emd"});
    if (table.men() <= 5) names.push_back(name + kind + ".emd");
    return names;
}

void TbCheckFileSize(const TbDescriptor& table, int side, std::uint64_t entries,
                     const std::string& path) {
    const bool split = table.flags & TB_SPLIT;
    const std::uint64_t full = split ? EntriesPerPart(table) : table.entries[side];
    const std::uint64_t rest = split ? table.entries[side] % full : full;
    if (entries != full && entries != rest) {
        TbFatal(Format("%s corrupted %u %u %u", path, full, rest, entries));
    }
}

// Large tables are taken on trust. Whatever their files lack has no value when it is probed.
void CheckPlainFile(const TbDescriptor& table, int side, std::FILE* file, const std::string& path) {
    if (table.flags & TB_TWO_BYTE || table.entries[side] >= TB_PART_BYTES) return;
    const std::optional<std::uint64_t> size = FileSize(file);
    if (!size) TbFatal(Format("Seek in %s failed", path));
    TbCheckFileSize(table, side, *size, path);
}

CompressedFileInfo ReadCompressedHeader(const TbDescriptor& table, int side, std::FILE* file,
                                        const std::string& path) {
    // In the order of CompressedFileError.
    constexpr const char* reasons[] = {"", "read error", "out of memory", "file broken"};
    CompressedFileInfo info;
    const CompressedFileError error = CompressedFileOpen(info, file);
    if (error != CompressedFileError::None) {
        TbFatal(Format("Unable to read %s - %s", path, reasons[static_cast<int>(error)]));
    }
    if (info.block_size != TB_BLOCK_SIZE) {
        TbFatal(Format("%s: Unsupported block size %d", path, info.block_size));
    }
    const std::uint64_t bytes = (info.block_count - 1ULL) * TB_BLOCK_SIZE + info.last_block_size;
    TbCheckFileSize(table, side, bytes / table.entry_bytes(), path);
    ++tb_compressed_files_seen;
    tb_decode_memory += DecodeTablesBytes(info);
    return info;
}

std::optional<TbPart> FindPart(std::string_view directory, const TbDescriptor& table, int side,
                               std::size_t part) {
    const std::vector<std::string> names = FileNames(table, side, part);
    for (const std::string& name : names) {
        const std::string path = JoinPath(directory, name);
        const File file = OpenFile(path, FileMode::Read);
        if (!file) continue;
        if (name != names.front()) {
            return TbPart{path, ReadCompressedHeader(table, side, file.get(), path)};
        }
        CheckPlainFile(table, side, file.get(), path);
        return TbPart{path, std::nullopt};
    }
    return std::nullopt;
}

// Goes on from the parts that earlier directories supplied. True when the side has any.
bool TbRegisterTable(std::string_view directory, const TbDescriptor& table, int side) {
    std::unique_ptr<TbStorage>& storage = tb_storage[table.id][side];
    for (auto next = storage ? storage->parts.size() : 0; next < PartCount(table, side); ++next) {
        std::optional<TbPart> part = FindPart(directory, table, side, next);
        if (!part) break;
        if (!storage) storage = std::make_unique<TbStorage>();
        storage->parts.push_back(std::move(*part));
        ++storage->usable_parts;
        TbAddMaterialSignature(table);
    }
    return storage != nullptr;
}

int RegisterDirectory(std::string_view directory) {
    if (!DriveIsReady(directory)) return 0;
    int most_men = 0;
    for (const TbDescriptor& table : std::span(tb_descriptors).subspan(1)) {
        for (int side = 0; side <= table.stored_side(1); ++side) {
            if (TbRegisterTable(directory, table, side)) most_men = table.men();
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
