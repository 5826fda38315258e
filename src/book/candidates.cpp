/*
 * Gathers the root moves that either book knows and puts them in order of merit. Finding looks up
 * the cluster of the root position in both books and joins their records with a positional score
 * for each move. Rating then screens the candidates, which adds marks to their flags, and ranks
 * them. Screening has to come first, since the ranges skip moves marked bad and the bonuses depend
 * on the marks. The root block and the root list must already describe the same position.
 */
#include "book/candidates.h"

#include <climits>
#include <cmath>

#include "board/legality.h"
#include "book/open_books.h"
#include "book/settings.h"
#include "common/game.h"
#include "search/eval/evaluate.h"
#include "search/line.h"
#include "search/root_moves.h"

namespace {

BookCluster ClusterOfPosition(const Book& book) {
    if (!book) return {};
    return ReadBookCluster(book->file.get(), BookSlot(root_block.position.hash_key));
}

bool WouldDraw(Move move, Colour side) {
    return AfterMove(root_block, ROOT_PLY, side, move,
                     [&] { return IsRepetitionBook(root_block, SCRATCH_PLY + 1, Opponent(side)); });
}

Score PositionalScore(Move move, Colour side) {
    constexpr Score NO_LIMIT = 99'999;
    MakeMove(root_block, ROOT_PLY, move, side);
    // Both terms are read while the move stands on the board. A capture changes the evaluation and
    // the material alike, so the difference leaves the positional part.
    const Score score = EvaluatePosition(root_block, ROOT_PLY + 1, side, -NO_LIMIT, NO_LIMIT) -
                        root_block.position.material_for(side);
    UnmakeMove(root_block, ROOT_PLY, move, side);
    return score;
}

Score Centipawns(double pawns) {
    constexpr double BEYOND_ANY_SCORE = 1e6;
    // Clamped before rounding, as a huge learned value would not fit the integer. A value of -0.8
    // pawns becomes -80.
    return std::lround(std::clamp(pawns, -BEYOND_ANY_SCORE, BEYOND_ANY_SCORE) * 100);
}

// Of a quantity, over the moves that are not marked "?".
struct Range {
    Range(const BookCandidates& candidates, int BookCandidate::*quantity) {
        for (const BookCandidate& candidate : candidates) {
            if (candidate.has(BAD_MOVE)) continue;
            least = std::min(least, candidate.*quantity);
            most = std::max(most, candidate.*quantity);
        }
    }

    // From 0 for the least value to 1 for the most, or to less if they lie close together.
    double Place(int value, int min_width = 1) const {
        // With scores of 10 and 30 and a width of 50, the better one gets 20 / 50 = 0.4, so a
        // small gap counts for little. If no move was measured, least stays above most and the
        // place is 0. A move marked bad was not measured and may fall outside 0 to 1.
        return least < most ? 1.0 * (value - least) / std::max(most - least, min_width) : 0;
    }

    int least = INT_MAX;
    int most = INT_MIN;
};

void Screen(BookCandidates& candidates, Colour side, int most_played) {
    constexpr Score LEARNED_BAD = -80;
    constexpr Score LEARNED_GOOD = 100;
    // If the favourite was played 200 times, fewer than 20 games make a move doubtful, provided
    // that book_random is on.
    const int rare = most_played / 10;
    for (BookCandidate& candidate : candidates) {
        const bool is_wanted = candidate.select_percent != 0;
        const bool is_doubtful = candidate.learn <= LEARNED_BAD || !candidate.has(WonBy(side)) ||
                                 (book_random && candidate.played < rare);
        if (is_doubtful && !is_wanted && !candidate.has(GOOD_MARKS)) candidate.flags |= BAD_MOVE;

        // Tested after the doubts, so a move that was just marked bad cannot earn a good mark by
        // learning. A selected move gets one in any case.
        const bool has_done_well = candidate.learn >= LEARNED_GOOD && !candidate.has(BAD_MARKS);
        if (has_done_well || is_wanted) candidate.flags |= GOOD_MOVE;
    }
}

void Rank(BookCandidates& candidates, int most_played) {
    constexpr double FULL_MARKS = 1000;  // for a quantity of weight 1
    constexpr double GOOD_BONUS = 8000;
    constexpr double NOT_BAD_BONUS = 4000;
    constexpr Score TELLING_SCORE_GAP = 50;

    const Range learned(candidates, &BookCandidate::learn);
    const Range scores(candidates, &BookCandidate::static_score);
    const bool some_are_good =
        std::ranges::any_of(candidates, [](const auto& move) { return move.has(GOOD_MARKS); });
    for (BookCandidate& move : candidates) {
        const double merit = book_weight_freq * move.played / (most_played + 1) +
                             book_weight_learn * learned.Place(move.learn) +
                             book_weight_eval * scores.Place(move.static_score, TELLING_SCORE_GAP);
        move.sort_value = 1 + FULL_MARKS * merit;
        if (move.has(GOOD_MARKS)) move.sort_value += GOOD_BONUS;
        // While the three weights add up to no more than 3, merit gives measured moves at most
        // 3000 points. The bonuses then keep good moves ahead of unmarked ones, and those ahead of
        // bad ones.
        if (some_are_good && !move.has(BAD_MARKS)) move.sort_value += NOT_BAD_BONUS;
    }
    // The selection share is compared before the sort value, so a selected move comes to the front
    // if there is one. Equal moves keep the order of the root list.
    std::ranges::stable_sort(candidates, std::greater(), [](const BookCandidate& move) {
        return std::pair(move.select_percent, move.sort_value);
    });
}

}  // namespace

BookCandidates FindBookCandidates(Colour side) {
    BookCluster main = ClusterOfPosition(book_file);
    BookCluster selection = ClusterOfPosition(book_select_file);
    BookCandidates candidates;
    for (const RootMove& root : root_moves) {
        if (WouldDraw(root.move, side)) return {};
        const HashKey key = BookKey(root_block, ROOT_PLY, side, root.move);
        const BookRecord* const known = main.Find(key);
        const BookRecord* const selected = selection.Find(key);
        if (!known && !selected) continue;
        candidates.push_back({
            .move = root.move,
            .key = key,
            .flags = (known ? known->status_flags : 0) | (selected ? selected->status_flags : 0),
            .played = (known ? known->played_count : 0) + puzzling,
            .select_percent = selected ? selected->played_count : 0,
            .learn = Centipawns((known ? known : selected)->learn_value),
            .static_score = PositionalScore(root.move, side),
            .sort_value = 0,
        });
    }
    return candidates;
}

void RateBookCandidates(BookCandidates& candidates, Colour side) {
    // If every move is already marked bad, the range is empty and its most is INT_MIN, which
    // becomes 0 here.
    const int most_played = std::max(Range(candidates, &BookCandidate::played).most, 0);
    Screen(candidates, side, most_played);
    Rank(candidates, most_played);
}
