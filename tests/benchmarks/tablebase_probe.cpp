// How long a probe takes when its block is already cached: finding the table, computing the index
// and reading the entry. Run by scripts/bench-tablebase.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/files.h"
#include "support/endings.h"
#include "support/scratch_directory.h"
#include "tablebase/cache.h"
#include "tablebase/tablebase.h"

using namespace endings;

namespace {

struct Probe {
    PieceLists pieces;
    int en_passant = TB_NO_EN_PASSANT;
    bool white_to_move = true;
};

// As the engine's search will probe.
TbValue Run(const Probe& probe) {
    const auto& [counts, lists] = probe.pieces;
    const int found = TbFindTable(counts);
    const int id = found < 0 ? -found : found;
    const bool flip = found < 0;
    const int side = probe.white_to_move == flip;
    const std::uint64_t index =
        TbIndexFunction(id, side)(lists[flip], lists[!flip], probe.en_passant, flip);
    return TbProbe(id, side, index);
}

// Files whose entries are all alike: only the reading is measured. The large ones are sparse, and
// none is split.
class Tables {
public:
    explicit Tables(const std::vector<std::string_view>& names) {
        for (const std::string_view name : names) {
            const TbDescriptor& table = TableNamed(name);
            for (int side = 0; side <= table.stored_side(1); ++side) {
                const std::string path =
                    directory_.Write(std::string(name) + (side == 0 ? ".nbw" : ".nbb"), "");
                const File file = OpenFile(path, FileMode::Update);
                SeekFile(file.get(), table.entries[side] * table.entry_bytes() - 1);
                WriteText(file.get(), "\x01");
            }
        }
        TbInit(directory_.path());
        TbSetCache(std::uint64_t{64} << 20);
    }
    ~Tables() { TbInit(directory_.Path("none")); }
    Tables(const Tables&) = delete;
    Tables& operator=(const Tables&) = delete;

private:
    ScratchDirectory directory_;
};

void CachedProbe(benchmark::State& state, const std::vector<std::string_view>& names) {
    const Tables tables(names);
    std::mt19937 random(1);
    std::vector<Probe> probes;
    for (int position = 0; position < 1024; ++position) {
        const TbDescriptor& table = TableNamed(names[position % names.size()]);
        const Ending ending = RandomPosition(table, position / 2 % 2, random);
        probes.push_back({PieceListsOf(ending), ending.en_passant, ending.to_move == 0});
    }
    for (const Probe& probe : probes) {
        if (Run(probe) == TB_NO_VALUE) state.SkipWithError("a probe found no value");
    }
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Run(probes[next]));
        next = (next + 1) % probes.size();
    }
}

}  // namespace

BENCHMARK_CAPTURE(CachedProbe, four_men, std::vector<std::string_view>{"kbnk", "kpkp", "kqkr"});
BENCHMARK_CAPTURE(CachedProbe, five_men, std::vector<std::string_view>{"kppkp", "krpkr", "kbnpk"});
BENCHMARK_CAPTURE(CachedProbe, six_men,
                  std::vector<std::string_view>{"kqrkbn", "kbnkbn", "kpppkp", "kqbnkn"});

BENCHMARK_MAIN();
