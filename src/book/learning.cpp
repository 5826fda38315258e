#include "book/learning.h"

#include <cmath>
#include <utility>
#include <vector>

#include "book/format.h"
#include "book/open_books.h"
#include "common/game.h"
#include "common/output.h"
#include "platform/files.h"

namespace {

constexpr std::size_t MAX_LEARNED_MOVES = 63;
constexpr int WATCHED_SEARCHES = 10;

struct WatchedSearch {
    Score score;
    int depth;
};

std::vector<BookChoice> game_choices;
std::array<WatchedSearch, WATCHED_SEARCHES> watched;

// A rising trend is judged by its best score and a falling one by its worst.
Score JudgeOpening(int depth) {
    const auto best = std::ranges::max_element(watched, {}, &WatchedSearch::score);
    const auto worst = std::ranges::min_element(watched, {}, &WatchedSearch::score);
    const Score score = std::max(best, worst)->score;
    for (const WatchedSearch& search : watched) {
        if (search.score == score) depth = std::max(depth, search.depth);
    }
    return ComputeLearnValue(score, depth, std::int64_t{engine_rating} - opponent_rating);
}

// A book that could only be opened for reading was reported at that time.
bool Store(const BookCluster& cluster) {
    if (book_file->mode == FileMode::Read) return false;
    if (WriteBookCluster(book_file->file.get(), cluster)) return true;
    PrintMasked(SHOW_ALWAYS, "ERROR!  unable to write to %s\n", book_file->path);
    return false;
}

bool Learn(HashKey key, float value) {
    constexpr float NOTHING_LEARNED = 0.0001F;
    BookCluster cluster = ReadBookCluster(book_file->file.get(), BookSlot(key));
    BookRecord* const record = cluster.Find(key);
    if (!record) return false;
    const float old = record->learn_value;
    record->learn_value = std::abs(old) < NOTHING_LEARNED ? value : (value + old) / 2;
    return Store(cluster);
}

}  // namespace

void LearnBook(Score score, int depth) {
    if (last_book_choice && game_choices.size() < MAX_LEARNED_MOVES) {
        game_choices.push_back(*last_book_choice);
    }
    if (!book_file || !book_learning || learn_result != 0) return;

    if (moves_out_of_book >= 1 && moves_out_of_book <= WATCHED_SEARCHES) {
        watched[moves_out_of_book - 1] = {score, depth};
    } else if (moves_out_of_book == WATCHED_SEARCHES + 1) {
        PrintMasked(SHOW_GENERAL, "LearnBook() executed\n");
        learn_result = JudgeOpening(depth);
    }
}

Score ComputeLearnValue(Score score, int depth, std::int64_t rating_difference) {
    // By rating class, from an opponent who is far stronger to one who is far weaker.
    constexpr std::array good = {.25, .2, .15, .1, .05, .025, .012, .006, .003, .001, .0};
    constexpr std::array bad = {.00625, .0125, .025, .05, .075, .1, .15, .2, .25, .3, .35};
    constexpr int CLASS_WIDTH = 200;
    constexpr int EQUAL_CLASS = 5;
    constexpr int TOO_SHALLOW = 10;
    constexpr int MAX_DEPTH_WEIGHT = 19;
    constexpr Score DECISIVE = 600;

    const int rating_class =
        std::clamp<std::int64_t>(rating_difference / CLASS_WIDTH, -EQUAL_CLASS, EQUAL_CLASS) +
        EQUAL_CLASS;
    const double factor = (score < 0 ? bad : good)[rating_class];
    return std::lround(std::clamp(depth - TOO_SHALLOW, 0, MAX_DEPTH_WEIGHT) * factor *
                       std::clamp(score, -DECISIVE, DECISIVE));
}

void UpdateBookLearning() {
    if (!book_file || !book_learning) return;
    book_learning = false;
    PrintMasked(SHOW_GENERAL, "Updating book database\n");
    // Another engine may be learning into the same book, as in a match against itself. Under the
    // lock nothing comes between the reading of a record and the writing of its new value.
    const FileLock lock = LockFile(book_file->file.get());

    // The last real choice gets the whole value, and the earlier ones a growing part of it.
    const auto was_open = [](const BookChoice& move) { return move.choices > 1; };
    const int open_choices = std::max<int>(std::ranges::count_if(game_choices, was_open), 1);
    int so_far = 0;
    for (const BookChoice& move : game_choices) {
        so_far += was_open(move);
        if (!Learn(move.key, learn_result * so_far / (100.0 * open_choices))) return;
    }
}

void ForgetBookMoves() {
    last_book_choice.reset();
    game_choices.clear();
}

void ResetBookLearning() {
    ForgetBookMoves();
    learn_result = 0;
    watched = {};
}

void ClearLearnedValues() {
    if (!book_file) return;
    const FileLock lock = LockFile(book_file->file.get());
    for (int slot = 0; slot < BOOK_SLOTS; ++slot) {
        BookCluster cluster = ReadBookCluster(book_file->file.get(), slot);
        bool changed = false;
        for (BookRecord& record : cluster.records) {
            changed |= std::exchange(record.learn_value, 0.0F) != 0;
        }
        if (changed && !Store(cluster)) return;
    }
}
