// A compressed tablebase file, registered and probed across its whole range, through the cache.
#include <filesystem>

#include "fuzz_support.h"
#include "tablebase/cache.h"
#include "tablebase/descriptors.h"
#include "tablebase/tablebase.h"
#include "tablebase_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string directory = ScratchPath() + "/tables";
    std::filesystem::create_directories(directory);
    WriteScratchFile(std::string("tables/") + FUZZED_TABLE.name + ".nbw.emd", AsText(data, size));
    if (TbInit(directory) == 0) return 0;
    TbSetCache(1 << 20);
    const std::uint64_t entries = FUZZED_TABLE.entries[0];
    for (std::uint64_t step = 0; step <= 16; ++step) {
        TbProbe(FUZZED_TABLE.id, 0, std::min(entries - 1, entries * step / 16));
    }
    return 0;
}
