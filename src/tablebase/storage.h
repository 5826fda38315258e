// The files that hold one side of a table, and the reading of their blocks by any thread.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/spin_lock.h"
#include "platform/files.h"
#include "tablebase/compressed_file.h"
#include "tablebase/descriptors.h"

constexpr std::uint32_t TB_BLOCK_SIZE = 8192;
constexpr std::uint64_t TB_PART_BYTES = 1ULL << 31;  // of a split table, unpacked

struct TbBlock {
    std::array<std::uint8_t, TB_BLOCK_SIZE> bytes;
    std::size_t size;  // less than a whole block at the end of a file
};

struct TbPart {
    std::string path;
    std::optional<CompressedFileInfo> compressed;
    File file = nullptr;  // opened by the first read
    bool failed = false;  // then it is never read again
};

struct TbStorage {
    std::vector<TbPart> parts;  // from the first one to the last before a gap
    std::atomic<int> usable_parts = 0;
    SpinLock file_lock;  // guards each part's `file` and `failed`
};

// By table id and stored side; null where no file was found. Only TbInit changes it.
inline std::array<std::array<std::unique_ptr<TbStorage>, 2>, TB_TABLES + 1> tb_storage;

// Blocks are numbered through all the parts. A part that fails a read is given up.
bool TbReadBlock(const TbDescriptor& table, TbStorage& storage, std::uint32_t number,
                 TbBlock& block);

// The next read opens its file again.
void TbCloseFiles();
