// Sorts more moves than memory holds: a full buffer is sorted and written to a run file in the
// current directory, and in the end the runs are merged. A step that fails says why.
#pragma once

#include <array>
#include <bit>
#include <functional>
#include <list>
#include <span>

#include "book/temporary_file.h"
#include "common/aligned_memory.h"
#include "common/types.h"

// One occurrence of a move in a game.
struct SortRecord {
    std::array<std::uint8_t, sizeof(HashKey)> key_bytes;  // as a number it would need padding
    std::uint8_t status_flags;
    std::uint8_t percent : 7;
    std::uint8_t white_moved : 1;

    HashKey key() const { return std::bit_cast<HashKey>(key_bytes); }
    void set_key(HashKey key) { key_bytes = std::bit_cast<decltype(key_bytes)>(key); }
};
static_assert(sizeof(SortRecord) == 10);

class ExternalSort {
public:
    using Consumer = std::function<bool(const SortRecord&)>;  // returns false to give up

    bool Start(std::size_t run_length);
    bool Add(const SortRecord& record);
    bool EndInput();

    // Hands over all the records in the order of their keys.
    bool Merge(const Consumer& consume);

    std::size_t run_count() const { return runs_.size(); }

private:
    struct Run {
        TemporaryFile storage{"sort"};
        std::uint64_t length = 0;
    };

    using BlockWriter = std::function<bool(std::span<const SortRecord>)>;

    bool WriteRun(const std::function<bool(const BlockWriter&)>& produce);
    bool SpillBuffer();
    bool MergeOldestRuns(std::size_t count, const Consumer& consume);

    AlignedArray<SortRecord> buffer_;
    std::size_t capacity_ = 0;
    std::size_t used_ = 0;
    std::list<Run> runs_;
};

// Says that a write failed, and returns false.
bool ReportFullDisk();
