// Turns the sorted occurrences of moves into a book file. A step that fails says why.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "book/external_sort.h"
#include "book/format.h"

struct BookFilter {
    int min_played = 0;
    double min_win_ratio = 0;  // of a move's wins to its losses
};

class BookWriter {
public:
    // A selection book stores percentages where a main book stores counts.
    enum class Kind { Main, Selection };

    struct Statistics {
        std::int64_t written = 0;
        std::int64_t too_rare = 0;
        std::int64_t too_weak = 0;
        std::int64_t crowded_out = 0;  // of a full cluster
        std::size_t longest_cluster = 0;
    };

    BookWriter(std::FILE* file, Kind kind, const BookFilter& filter)
        : file_(file), kind_(kind), filter_(filter) {}

    bool Add(const SortRecord& record);
    bool Finish();

    const Statistics& statistics() const { return statistics_; }

private:
    // The occurrences of one move. A game without a result counts as a win and as a loss.
    struct Tally {
        HashKey key = 0;
        unsigned flags = 0;
        int percent = 0;
        std::int64_t played = 0;
        std::int64_t wins = 0;
        std::int64_t losses = 0;
    };

    void EndMove();
    void KeepMostPlayed();
    bool EndCluster(int slot);

    std::FILE* file_;
    Kind kind_;
    BookFilter filter_;
    Tally move_;
    std::vector<BookRecord> cluster_;
    std::vector<std::uint32_t> index_ = std::vector(BOOK_SLOTS, EMPTY_SLOT);
    std::uint64_t end_ = BOOK_INDEX_SIZE;
    Statistics statistics_;
};
