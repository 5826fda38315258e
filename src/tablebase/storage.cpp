/*
 * Turns a block number into that block's unpacked bytes, whichever part holds it and whether or
 * not the part is compressed. TbReadBlock picks the part, reads it under the storage's file_lock,
 * and marks it on failure so that later reads of it stop early. TbCloseFiles takes the same locks
 * one after another, so its caller must hold none of them.
 */
#include "tablebase/storage.h"

#include <utility>

#include "tablebase/block_decoder.h"

namespace {

// 2^31 / 8192 = 262144, so block 262145 of a split table is block 1 of part 1.
constexpr std::uint32_t BLOCKS_PER_PART = TB_PART_BYTES / TB_BLOCK_SIZE;

// Reads up to `size` bytes. The end of the file is no failure.
bool ReadFromPart(TbStorage& storage, TbPart& part, std::uint64_t offset, std::size_t size,
                  TbBlock& block) {
    // The seek and the read share one file position, so both must happen under the lock.
    std::unique_lock guard(storage.file_lock);
    if (part.failed) return false;
    if (!part.file) part.file = OpenFile(part.path, FileMode::Read);
    if (!part.file) {
        // There are more tablebase files than a process may keep open.
        guard.unlock();
        TbCloseFiles();
        guard.lock();
        // Another thread may have opened the file while the lock was free.
        if (!part.file) part.file = OpenFile(part.path, FileMode::Read);
    }
    if (!part.file || !SeekFile(part.file.get(), offset)) return false;
    block.size = std::fread(block.bytes.data(), 1, size, part.file.get());
    return std::ferror(part.file.get()) == 0;
}

// The decoding, which takes most of the time, is done without the lock.
bool ReadCompressed(TbStorage& storage, TbPart& part, std::uint32_t number, TbBlock& block) {
    const CompressedFileInfo& info = *part.compressed;
    if (number >= info.block_count) return false;
    const std::size_t size = info.stored_size(number);
    if (!ReadFromPart(storage, part, CompressedBlockOffset(info, number), size, block) ||
        block.size != size) {
        return false;
    }
    const bool stored_raw = size == info.unpacked_size(number);
    if (stored_raw) return true;

    // The decoder reads the packed bytes while it fills block.bytes, so they need a copy of their
    // own.
    const TbBlock stored = block;
    block.size = info.unpacked_size(number);
    return DecodeLz(info, {stored.bytes.data(), stored.size}, {block.bytes.data(), block.size});
}

// A read that starts at or beyond the end of the file succeeds with a size of 0.
bool ReadPlain(TbStorage& storage, TbPart& part, std::uint64_t number, TbBlock& block) {
    return ReadFromPart(storage, part, number * TB_BLOCK_SIZE, TB_BLOCK_SIZE, block);
}

void GiveUp(TbStorage& storage, TbPart& part) {
    const SpinGuard guard(storage.file_lock);
    // Several threads may fail on one part; the exchange lets only the first of them lower the
    // count.
    if (!std::exchange(part.failed, true)) --storage.usable_parts;
}

}  // namespace

bool TbReadBlock(const TbDescriptor& table, TbStorage& storage, std::uint32_t number,
                 TbBlock& block) {
    const std::uint32_t part_number = table.flags & TB_SPLIT ? number / BLOCKS_PER_PART : 0;
    if (part_number >= storage.parts.size()) return false;
    TbPart& part = storage.parts[part_number];
    number -= part_number * BLOCKS_PER_PART;

    const bool read = part.compressed ? ReadCompressed(storage, part, number, block)
                                      : ReadPlain(storage, part, number, block);
    if (!read) GiveUp(storage, part);
    return read;
}

void TbCloseFiles() {
    for (const auto& sides : tb_storage) {
        for (const std::unique_ptr<TbStorage>& storage : sides) {
            if (!storage) continue;
            const SpinGuard guard(storage->file_lock);
            for (TbPart& part : storage->parts) part.file.reset();
        }
    }
}
