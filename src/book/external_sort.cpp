#include "book/external_sort.h"

#include <queue>
#include <span>
#include <utility>
#include <vector>

#include "common/output.h"

namespace {

// More runs than this are merged in several passes, since a process may open only so many files.
constexpr std::size_t MAX_OPEN_RUNS = 16;

// Records are read and written this many at a time.
constexpr std::size_t BLOCK_RECORDS = 4096;

struct RunReader {
    File file;
    std::uint64_t unread;  // in the file
    std::vector<SortRecord> block{};
    std::size_t next = 0;

    bool HasRecords() const { return next < block.size(); }
    const SortRecord& front() const { return block[next]; }

    // False if the file cannot be read.
    bool Advance() {
        if (++next < block.size() || unread == 0) return true;
        block.resize(std::min<std::uint64_t>(unread, BLOCK_RECORDS));
        unread -= block.size();
        next = 0;
        return std::fread(block.data(), sizeof(SortRecord), block.size(), file.get()) ==
               block.size();
    }
};

// A radix sort in place, from the top byte of the keys down: each pass puts every record into the
// bucket of its byte, and sorts each bucket by the next byte. The buckets soon fit the caches, and
// the smallest are left to a comparison sort.
void SortByKey(std::span<SortRecord> records, int shift = 56) {
    constexpr std::size_t SMALL = 64;
    constexpr int BYTE = 8;
    if (records.size() < SMALL || shift < 0) {
        std::ranges::sort(records, {}, [](const SortRecord& record) { return record.key(); });
        return;
    }
    const auto bucket = [shift](const SortRecord& record) { return record.key() >> shift & 0xFF; };
    std::array<std::size_t, 256> ends{};
    for (const SortRecord& record : records) ++ends[bucket(record)];
    std::array<std::size_t, 256> next{};
    std::size_t end = 0;
    for (std::size_t b = 0; b < ends.size(); ++b) {
        next[b] = end;
        ends[b] = end += ends[b];
    }
    // A record taken out of its place goes where it belongs, in exchange for the one found there.
    for (std::size_t b = 0; b < ends.size(); ++b) {
        while (next[b] < ends[b]) {
            SortRecord record = records[next[b]];
            for (std::size_t home = bucket(record); home != b; home = bucket(record)) {
                std::swap(record, records[next[home]++]);
            }
            records[next[b]++] = record;
        }
    }
    std::size_t begin = 0;
    for (const std::size_t bucket_end : ends) {
        SortByKey(records.subspan(begin, bucket_end - begin), shift - BYTE);
        begin = bucket_end;
    }
}

}  // namespace

bool ReportFullDisk() {
    PrintMasked(SHOW_ALWAYS, "ERROR!  write failed, disk probably full.\n");
    return false;
}

bool ExternalSort::Start(std::size_t run_length) {
    capacity_ = std::max<std::size_t>(run_length, 1);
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

bool ExternalSort::WriteRun(const std::function<bool(const BlockWriter&)>& produce) {
    Run& run = runs_.emplace_back();
    File& file = run.storage.file;
    if (!file) {
        Print("ERROR.  unable to open sort output file\n");
        return false;
    }
    const auto write = [&](std::span<const SortRecord> records) {
        run.length += records.size();
        return std::fwrite(records.data(), sizeof(SortRecord), records.size(), file.get()) ==
                   records.size() ||
               ReportFullDisk();
    };
    return produce(write) && (CloseFile(file) || ReportFullDisk());
}

bool ExternalSort::SpillBuffer() {
    const std::span records(buffer_.get(), std::exchange(used_, 0));
    SortByKey(records);
    return WriteRun([&](const BlockWriter& write) { return write(records); });
}

bool ExternalSort::MergeOldestRuns(std::size_t count, const Consumer& consume) {
    using Front = std::pair<HashKey, std::size_t>;  // a run's smallest key, and its reader
    std::priority_queue<Front, std::vector<Front>, std::greater<>> fronts;
    std::vector<RunReader> readers;
    const auto advance = [&](std::size_t index) {
        RunReader& reader = readers[index];
        if (!reader.Advance()) {
            PrintMasked(SHOW_ALWAYS, "ERROR!  unable to read a sort file.\n");
            return false;
        }
        if (reader.HasRecords()) fronts.emplace(reader.front().key(), index);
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
        if (!consume(readers[index].front()) || !advance(index)) return false;
    }
    readers.clear();  // Windows removes no open file
    runs_.erase(runs_.begin(), std::next(runs_.begin(), count));
    return true;
}

bool ExternalSort::Merge(const Consumer& consume) {
    const auto merge_some = [&](const BlockWriter& write) {
        std::vector<SortRecord> block;
        block.reserve(BLOCK_RECORDS);
        const auto collect = [&](const SortRecord& record) {
            block.push_back(record);
            if (block.size() < BLOCK_RECORDS) return true;
            const bool written = write(block);
            block.clear();
            return written;
        };
        return MergeOldestRuns(MAX_OPEN_RUNS, collect) && write(block);
    };
    while (runs_.size() > MAX_OPEN_RUNS) {
        if (!WriteRun(merge_some)) return false;
    }
    return MergeOldestRuns(runs_.size(), consume);
}
