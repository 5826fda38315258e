// A compressed tablebase file: its header read, and blocks across its whole range decoded. This is
// the reader below registration, where every fault is a result: registration itself ends the
// program for a file that it cannot use.
#include <algorithm>

#include "fuzz_support.h"
#include "tablebase/storage.h"
#include "tablebase_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = WriteScratchFile("table.emd", AsText(data, size));
    CompressedFileInfo info;
    {
        const File file = OpenFile(path, FileMode::Read);
        if (!file || CompressedFileOpen(info, file.get()) != CompressedFileError::None) return 0;
    }
    // Registration takes no other block size.
    if (info.block_size != TB_BLOCK_SIZE) return 0;

    TbStorage storage;
    storage.parts.push_back(TbPart{path, std::move(info)});
    storage.usable_parts = 1;
    const std::uint64_t blocks = storage.parts.front().compressed->block_count;
    TbBlock block;
    for (std::uint64_t step = 0; step <= 16; ++step) {
        const auto number = static_cast<std::uint32_t>(std::min(blocks - 1, blocks * step / 16));
        TbReadBlock(FUZZED_TABLE, storage, number, block);
    }
    return 0;
}
