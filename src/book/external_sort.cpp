#include "book/external_sort.h"

#include <queue>
#include <span>
#include <utility>
#include <vector>

#include "common/output.h"

namespace {

// More runs than this are merged in several passes, since a process may open only so many files.
constexpr std::size_t MAX_OPEN_RUNS = 16;

struct RunReader {
    File file;
    std::uint64_t left;
    SortRecord front{};

    bool Advance() {
        --left;
        return std::fread(&front, sizeof front, 1, file.get()) == 1;
    }
};

}  // namespace

bool ReportFullDisk() {
    PrintMasked(SHOW_ALWAYS, "ERROR!  write failed, disk probably full.\n");
    return false;
}

bool ExternalSort::Start(std::size_t run_length) {
    capacity_ = run_length;
    buffer_ = AlignedMalloc<SortRecord>(capacity_);
    if (!buffer_) PrintMasked(SHOW_ALWAYS, "Unable to malloc() sort buffer, aborting\n");
    return buffer_ != nullptr;
}

bool ExternalSort::Add(const SortRecord& record) {
    buffer_[used_++] = record;
    return used_ < capacity_ || SpillBuffer();
}

bool ExternalSort::EndInput() {
    const bool written = used_ == 0 || SpillBuffer();
    buffer_.reset();
    return written;
}

bool ExternalSort::WriteRun(const std::function<bool(const Consumer&)>& produce) {
    Run& run = runs_.emplace_back();
    File& file = run.storage.file;
    if (!file) {
        Print("ERROR.  unable to open sort output file\n");
        return false;
    }
    const auto write = [&](const SortRecord& record) {
        ++run.length;
        return std::fwrite(&record, sizeof record, 1, file.get()) == 1 || ReportFullDisk();
    };
    return produce(write) && (CloseFile(file) || ReportFullDisk());
}

bool ExternalSort::SpillBuffer() {
    const std::span records(buffer_.get(), std::exchange(used_, 0));
    std::ranges::sort(records, {}, [](const SortRecord& record) { return record.key(); });
    return WriteRun([&](const Consumer& write) { return std::ranges::all_of(records, write); });
}

bool ExternalSort::MergeOldestRuns(std::size_t count, const Consumer& consume) {
    using Front = std::pair<HashKey, std::size_t>;  // a run's smallest key, and its reader
    std::priority_queue<Front, std::vector<Front>, std::greater<>> fronts;
    std::vector<RunReader> readers;
    const auto advance = [&](std::size_t index) {
        RunReader& reader = readers[index];
        if (reader.left == 0) return true;
        if (!reader.Advance()) {
            PrintMasked(SHOW_ALWAYS, "ERROR!  unable to read a sort file.\n");
            return false;
        }
        fronts.emplace(reader.front.key(), index);
        return true;
    };

    for (auto run = runs_.begin(); readers.size() < count; ++run) {
        readers.push_back({OpenFile(run->storage.path, FileMode::Read), run->length});
        if (!readers.back().file) {
            Print("unable to open %s file, may be too many files open.\n", run->storage.path);
            return false;
        }
        if (!advance(readers.size() - 1)) return false;
    }
    while (!fronts.empty()) {
        const std::size_t index = fronts.top().second;
        fronts.pop();
        if (!consume(readers[index].front) || !advance(index)) return false;
    }
    readers.clear();  // Windows removes no open file
    runs_.erase(runs_.begin(), std::next(runs_.begin(), count));
    return true;
}

bool ExternalSort::Merge(const Consumer& consume) {
    const auto merge_some = [&](const Consumer& write) {
        return MergeOldestRuns(MAX_OPEN_RUNS, write);
    };
    while (runs_.size() > MAX_OPEN_RUNS) {
        if (!WriteRun(merge_some)) return false;
    }
    return MergeOldestRuns(runs_.size(), consume);
}
