#include "book/choice.h"

#include <cmath>
#include <utility>

#include "board/legality.h"
#include "book/learning.h"
#include "book/open_books.h"
#include "book/report.h"
#include "book/settings.h"
#include "common/game.h"
#include "common/output.h"
#include "search/eval/random.h"
#include "search/iterate.h"
#include "search/kibitz.h"
#include "search/limits.h"
#include "search/root_moves.h"

namespace {

// For so long a game may still transpose back into the book.
constexpr int MOVES_TO_KEEP_LOOKING = 6;

BookCandidates WithFlag(BookCandidates moves, unsigned flags) {
    std::erase_if(moves, [&](const BookCandidate& move) { return !move.has(flags); });
    return moves;
}

// The moves that the selection book asks for, or else all that are not bad.
void KeepPlayable(BookCandidates& moves) {
    const bool some_are_selected = moves.front().select_percent != 0;
    std::erase_if(moves, [&](const BookCandidate& move) {
        return some_are_selected ? move.select_percent == 0 : move.has(BAD_MARKS);
    });
    for (BookCandidate& move : moves) move.sort_value = std::round(move.sort_value);
}

// Keeps the moves with the best mark that the user accepts, and tells whether that is a good mark.
bool ApplyAcceptMask(BookCandidates& moves) {
    constexpr std::array<unsigned, 4> preferences = {FORCED_MOVE, GOOD_MOVE, EQUAL_MOVE, ~0U};
    for (const unsigned flags : preferences) {
        BookCandidates accepted = WithFlag(moves, flags & book_accept_mask);
        if (accepted.empty()) continue;
        moves = std::move(accepted);
        return flags == FORCED_MOVE || flags == GOOD_MOVE;
    }
    return false;
}

void ApplyWidth(BookCandidates& moves) {
    const std::size_t width = std::max(book_width, 1);
    moves.resize(std::clamp(width, WithFlag(moves, GOOD_MOVE).size(), moves.size()));
}

// Either all of the moves have a percentage or none has.
void ApplySelectionShares(BookCandidates& moves) {
    constexpr double REST_WEIGHT = 1000;  // of the percentage that no move claims
    double claimed = 0;
    for (const BookCandidate& move : moves) claimed += move.select_percent;
    if (claimed == 0) return;
    for (BookCandidate& move : moves) {
        move.sort_value =
            move.select_percent / 100.0 * REST_WEIGHT / (1 - std::min(claimed, 99.0) / 100);
    }
}

void AnswerWith(Move move, Move reply = NO_MOVE) {
    root_block.pv[ROOT_PLY] = {.path = {NO_MOVE, move, reply},
                               .pathl = reply ? ROOT_PLY + 1 : ROOT_PLY,
                               .pathd = 0,
                               .pathh = LineEnd::Normal};
}

// Searches the root list as it stands, and answers with the best line.
Score SearchBriefly(Colour side) {
    last_pv.pathd = 0;
    booking = true;
    const Score value = IterativeDeepening(side, TimeType::Move, RootList::Ready);
    booking = false;
    root_block.pv[ROOT_PLY] = root_block.pv[0];
    return value;
}

// To a book move the answer is ready anyway, so in a tournament the time goes to another one.
void PuzzleOverOtherMoves(const BookCandidates& moves, Colour side) {
    BuildRootMoves(side);
    std::erase_if(root_moves, [&](const RootMove& root) {
        return std::ranges::count(moves, root.move, &BookCandidate::move) != 0;
    });
    PrintMasked(SHOW_GENERAL, "               moves considered {only non-book moves}\n");
    if (root_moves.size() > 1) {
        SearchBriefly(side);
    } else {
        AnswerWith(moves.front().move);
    }
}

// False if even the best of the moves looks bad.
bool ChooseBySearch(const BookCandidates& moves, Colour side) {
    constexpr Score WORST_ACCEPTABLE = -50;
    const std::vector<RootMove> all_moves = std::exchange(root_moves, {});
    for (const BookCandidate& move : moves) root_moves.push_back({.move = move.move});
    const Score value = SearchBriefly(side);
    root_moves = all_moves;
    if (time_abort) abort_search = false;  // but input that ended this search ends the next one too
    return value >= WORST_ACCEPTABLE;
}

Move ExpectedReply(Move move, Colour side) {
    MakeMove(root_block, ROOT_PLY, move, side);
    const Move reply = BookReplyForPonder(root_block, ROOT_PLY + 1, Opponent(side));
    UnmakeMove(root_block, ROOT_PLY, move, side);
    return reply;
}

// However the move was chosen, its result is learned.
void RememberChoice(const BookCandidates& moves, int choices) {
    const Move played = root_block.pv[ROOT_PLY].path[ROOT_PLY];
    const auto choice = std::ranges::find(moves, played, &BookCandidate::move);
    if (choice != moves.end()) last_book_choice = {choice->key, choices};
}

bool NeedsSearch(const BookCandidates& moves) {
    return !book_random || (tournament_mode && moves.back().played < book_search_trigger);
}

}  // namespace

bool ChooseBookMove(Colour side, RootList root_list) {
    last_book_choice.reset();
    if (!puzzling) kibitz_text.clear();  // the list of an earlier position would mislead
    if (!book_file || moves_out_of_book > MOVES_TO_KEEP_LOOKING) return false;
    if (root_list == RootList::Build) BuildRootMoves(side);
    BookCandidates moves = FindBookCandidates(side);
    if (moves.empty()) return false;

    const int choices = std::ssize(moves);
    const BookReport report(moves, side);
    RateBookCandidates(moves, side);
    if (show_book) report.PrintScreening(moves);
    KeepPlayable(moves);
    if (moves.empty()) return false;
    if (!puzzling) kibitz_text = report.KibitzText(moves);

    const bool are_preferred = !puzzling && ApplyAcceptMask(moves);
    report.PrintList("book moves", moves);
    ApplyWidth(moves);
    ApplySelectionShares(moves);
    if (show_book) {
        report.PrintList("moves considered", moves);
        report.PrintShares(moves);
    }

    if (puzzling && tournament_mode) {
        PuzzleOverOtherMoves(moves, side);
        return true;
    }
    if (puzzling || !NeedsSearch(moves)) {
        const BookCandidate& choice = PickByWeight(moves, BookRandomNumber());
        const Move reply = tournament_mode ? NO_MOVE : ExpectedReply(choice.move, side);
        AnswerWith(choice.move, reply);
        report.PrintChoice(choice, reply);
    } else if (are_preferred) {
        AnswerWith(moves.front().move);
    } else if (!ChooseBySearch(moves, side)) {
        return false;
    }
    // A puzzle is about the opponent's move, which is not the engine's to learn from.
    if (!puzzling) RememberChoice(moves, choices);
    return true;
}

std::uint32_t BookRandomNumber() {
    constexpr int DRAW_CYCLE = 13;
    std::uint32_t number = RandomNext();
    for (auto more = ReadClockCentis() / 100 % DRAW_CYCLE; more > 0; --more) number = RandomNext();
    return number;
}

// Squaring favours the best moves; a percentage is meant as it stands. The total and each step of
// the walk are rounded to whole numbers, so a share that ends in a fraction may give a unit to
// the move after it.
const BookCandidate& PickByWeight(const BookCandidates& moves, std::uint32_t number) {
    const bool by_percentage = moves.front().select_percent != 0;
    const auto weight = [&](const BookCandidate& move) {
        return by_percentage ? move.sort_value : move.sort_value * move.sort_value;
    };
    double total = 0;
    for (const BookCandidate& move : moves) total = std::round(total + weight(move));
    // Whole numbers in floating point, which no weight can overflow.
    double left = std::fmod(number, std::max(total, 1.0));
    for (const BookCandidate& move : moves) {
        left = std::round(left - weight(move));
        if (left < 0) return move;
    }
    return moves.back();
}

Move BookReplyForPonder(SearchBlock& block, int ply, Colour side) {
    if (!book_file) return NO_MOVE;
    BookCluster cluster = ReadBookCluster(book_file->file.get(), BookSlot(block.position.hash_key));
    if (cluster.records.empty()) return NO_MOVE;
    Move reply = NO_MOVE;
    int most_played = -1;
    for (const Move move : LegalMoves(block, ply, side)) {
        const BookRecord* const record = cluster.Find(BookKey(block, ply, side, move));
        if (!record || record->played_count <= most_played) continue;
        most_played = record->played_count;
        reply = move;
    }
    return reply;
}
