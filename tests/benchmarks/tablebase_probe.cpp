// How long a probe takes when its block is already cached: finding the table, computing the index
// and reading the entry. On one thread and on eight, which share the cache as the search's threads
// do: the probes a second of the two show how well probing scales. Run by scripts/bench-tablebase.
#include <benchmark/benchmark.h>

#include <memory>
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

// The first thread lays the tables out and warms the cache; the others wait for it where the timed
// loop begins. Each thread starts at its own place in the one list of probes, so that they do not
// all read the same block at the same moment.
constexpr std::size_t PROBES = 1024;

void CachedProbe(benchmark::State& state, const std::vector<std::string_view>& names) {
    static std::unique_ptr<Tables> tables;
    static std::vector<Probe> probes;
    if (state.thread_index() == 0) {
        tables = std::make_unique<Tables>(names);
        std::mt19937 random(1);
        probes.clear();
        for (std::size_t position = 0; position < PROBES; ++position) {
            const TbDescriptor& table = TableNamed(names[position % names.size()]);
            const Ending ending = RandomPosition(table, position / 2 % 2, random);
            probes.push_back({PieceListsOf(ending), ending.en_passant, ending.to_move == 0});
        }
        for (const Probe& probe : probes) {
            if (Run(probe) == TB_NO_VALUE) state.SkipWithError("a probe found no value");
        }
    }
    std::size_t next = PROBES * state.thread_index() / state.threads();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Run(probes[next]));
        next = (next + 1) % PROBES;
    }
    state.SetItemsProcessed(state.iterations());
    if (state.thread_index() == 0) tables.reset();
}

}  // namespace

// In wall time, since the threads' probes a second are what counts.
void OnOneThreadAndOnEight(benchmark::internal::Benchmark* benchmark) {
    benchmark->Threads(1)->Threads(8)->UseRealTime();
}

BENCHMARK_CAPTURE(CachedProbe, four_men, std::vector<std::string_view>{"kbnk", "kpkp", "kqkr"})
    ->Apply(OnOneThreadAndOnEight);
BENCHMARK_CAPTURE(CachedProbe, five_men, std::vector<std::string_view>{"kppkp", "krpkr", "kbnpk"})
    ->Apply(OnOneThreadAndOnEight);
BENCHMARK_CAPTURE(CachedProbe, six_men,
                  std::vector<std::string_view>{"kqrkbn", "kbnkbn", "kpppkp", "kqbnkn"})
    ->Apply(OnOneThreadAndOnEight);

BENCHMARK_MAIN();
