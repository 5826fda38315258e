/*
 * Checks which move the engine takes from a book, and how often. Choice hooks ChooseBookMove into
 * the search: Choose runs a whole search and tells whether the book or the search supplied the
 * move, while Sample calls the chooser directly many times to measure shares. The BookPick tests
 * need no book; they check the weighted pick and the random number behind it on their own.
 * Settings are globals, so each test sets what it depends on before it chooses.
 */
#include "book/choice.h"

#include <map>
#include <thread>

#include "board/notation.h"
#include "book/learning.h"
#include "book/settings.h"
#include "book_fixture.h"
#include "common/output.h"
#include "common/scoped_value.h"
#include "platform/clock.h"
#include "search/eval/random.h"
#include "search/iterate.h"
#include "search/kibitz.h"
#include "search/limits.h"
#include "support/search.h"

using testing::HasSubstr;

namespace {

struct Choice : BookTest {
    Choice() {
        // The base class has already entered the scratch directory and set up the board. The
        // search reaches the book only through the hook, and the depth limit keeps it short when
        // the book declines.
        PrepareSearch(STANDARD_FEN);
        search_hooks.choose_book_move = ChooseBookMove;
        search_depth_limit = 4;
        display_options = SHOW_GENERAL;
    }

    // "none" if the book has no move.
    std::string Choose() {
        output = OutputOf([] { IterativeDeepening(wtm); });
        // The principal variation also holds a move when the search found it, so book_move_played
        // has to decide.
        return book_move_played
                   ? MoveToSan(root_block, root_block.pv[0].path[ROOT_PLY], ROOT_PLY, wtm)
                   : "none";
    }

    // The chooser's return value is not looked at, so this is meant for positions where the book
    // has a move. A move that was never chosen reads as 0 from the map.
    std::map<std::string, int> Sample() {
        std::map<std::string, int> counts;
        OutputOf([&] {
            for (int i = 0; i < 1000; ++i) {
                ChooseBookMove(wtm, RootList::Build);
                ++counts[MoveToSan(root_block, root_block.pv[ROOT_PLY].path[ROOT_PLY], ROOT_PLY,
                                   wtm)];
            }
        });
        return counts;
    }

    std::string output;
};

}  // namespace

TEST_F(Choice, PlaysAMoveAndExpectsTheMostPlayedReply) {
    Build(Game("e4 e5") + Game("e4 c5", "*", 2));
    show_book = true;
    EXPECT_EQ(Choose(), "e4");
    EXPECT_THAT(output, HasSubstr("    e4          3  100"));
    EXPECT_THAT(output, HasSubstr("     0.00     751.0   0  Y\n               book moves {e4}\n"));
    EXPECT_THAT(output, HasSubstr("               book   0.0s    100%    e4 c5\n"));
    EXPECT_EQ(root_block.pv[0].pathl, 2);
    EXPECT_EQ(kibitz_text, "book moves (e4 100%)\n");

    // 6 is the last count at which the book is still asked. From 7 on the former choice and its
    // kibitz text must be cleared as well, so that nothing stale is learned from or shown.
    moves_out_of_book = 6;
    EXPECT_EQ(Choose(), "e4");
    moves_out_of_book = 7;
    EXPECT_EQ(Choose(), "none");
    EXPECT_FALSE(last_book_choice);
    EXPECT_FALSE(ChooseBookMove(wtm, RootList::Build));
    EXPECT_EQ(kibitz_text, "");
}

TEST_F(Choice, ScreensMovesByTheirRecord) {
    const std::pair<std::string, std::string> cases[] = {
        {Game("e4", "*", 3) + Game("d4", "*", 2) + Game("c4"), "{e4, d4, c4}"},
        {Game("e4", "*", 100) + Game("d4", "*", 10) + Game("c4", "*", 9), "{e4, d4}"},
        {Game("e4", "0-1") + Game("d4", "1/2-1/2") + Game("c4", "1-0"), "{c4}"},
        {Game("e4?") + Game("d4??") + Game("c4"), "{c4}"},
        {Game("e4", "*", 50) + Game("d4!", "0-1"), "{d4}"},
        {Game("e4!", "*", 5) + Game("d4!!"), "{d4}"},
    };
    for (const auto& [pgn, moves] : cases) {
        Build(pgn);
        Choose();
        EXPECT_THAT(output, HasSubstr("book moves " + moves)) << moves;
    }
    Build(Game("e4?"));
    EXPECT_EQ(Choose(), "none");
}

TEST_F(Choice, WeightsAreSquaredAndSurviveAnySettings) {
    Build(Game("e4", "*", 3) + Game("d4"));
    book_weight_eval = 0;
    // Counts of 3 and 1 become weights of 9 and 1, so e4 is expected 900 times in 1000. The
    // standard deviation is about 9.5, which makes a chance failure at 60 practically impossible.
    EXPECT_NEAR(Sample()["e4"], 900, 60);
    // Weights far beyond the generator's numbers leave every number in the first move's share.
    book_weight_freq = 1e9;
    EXPECT_EQ(Sample()["e4"], 1000);
    book_width = -1;
    EXPECT_EQ(Sample()["e4"], 1000);
}

// Worked by hand: the number modulo the total picks the move, and the total and each step of the
// walk are rounded to whole numbers.
TEST(BookPick, FollowsTheNumberThroughTheRoundedWeights) {
    const auto moves = [](std::vector<double> sort_values, int percent) {
        BookCandidates candidates;
        for (const double value : sort_values) {
            BookCandidate& candidate = candidates.emplace_back();
            // A percentage of 0 makes the pick square the sort value; any other makes it use the
            // value as it is.
            candidate.select_percent = percent;
            candidate.sort_value = value;
        }
        return candidates;
    };
    const BookCandidates squared = moves({3, 2, 1}, 0);           // weights 9, 4 and 1 of 14
    const BookCandidates shares = moves({10.4, 10.4, 10.4}, 10);  // totals 10, 20 and 30
    const struct {
        // The reference also keeps the list made inside the last case alive: bound in a braced
        // initializer, the temporary lives as long as the array.
        const BookCandidates& moves;
        std::uint32_t number;
        std::ptrdiff_t picked;
    } cases[] = {
        {squared, 8, 0},
        {squared, 9, 1},
        {squared, 13, 2},
        {squared, 14, 0},
        {squared, (1U << 31) + 9, 1},  // 11 of 14
        {shares, 9, 0},
        {shares, 10, 1},  // 10 - 10.4 rounds to 0, which is not below 0
        {shares, 29, 2},
        {shares, 30, 0},
        {moves({0.4, 0.4}, 10), 7, 1},  // the total of 0 counts as 1, and no step falls below 0
    };
    for (const auto& [candidates, number, picked] : cases) {
        // The index comes from the address, so PickByWeight has to return a reference into the
        // given list and not to a copy.
        EXPECT_EQ(&PickByWeight(candidates, number) - candidates.data(), picked) << number;
    }
}

// Each thread's generator starts from the same seeds, so a new thread shows which numbers it drew.
TEST(BookPick, TakesTheLastOfAsManyDrawsAsTheClocksSecondsSay) {
    std::vector<std::uint32_t> sequence;
    std::thread([&] {
        // 14 numbers: at most 13 draws and the one that follows them.
        for (int i = 0; i <= 13; ++i) sequence.push_back(RandomNext());
    }).join();
    std::thread([&] {
        const Centiseconds before = ReadClockCentis();
        const std::uint32_t number = BookRandomNumber();
        const Centiseconds after = ReadClockCentis();
        // The next number's place in the sequence equals the number of draws already made. If it
        // is not found the result is 14, which the upper bound rejects.
        const auto draws = std::ranges::find(sequence, RandomNext()) - sequence.begin();
        ASSERT_GE(draws, 1);
        ASSERT_LE(draws, 13);
        EXPECT_EQ(number, sequence[draws - 1]);
        // The exact count can be checked only if both readings fall into the same second. At 4250
        // centiseconds, 42 % 13 is 3, which makes 4 draws.
        if (before / 100 == after / 100) {
            EXPECT_EQ(draws, 1 + before / 100 % 13);
        }
    }).join();
}

TEST_F(Choice, ASelectionBookSetsTheShares) {
    Build(Game("d4 {play 25}") + Game("b3 {play 75}"), {"books.bin", "", 9});
    // A build leaves its book in book_file, so the selection book has to move to its own place
    // before the main one is built.
    book_select_file = book_file;
    Build(Game("e4", "*", 9) + Game("d4"));
    auto counts = Sample();
    EXPECT_EQ(counts["e4"], 0);
    // b3 is not in the main book at all, and e4, its most played move, gets nothing: the selection
    // book alone decides.
    EXPECT_NEAR(counts["b3"], 750, 90);
}

TEST_F(Choice, AShortSearchChoosesOrDeclines) {
    const ScopedValue search(book_random, false);
    Build(Game("e4 e5 Qh5 Nc6 Qxe5+", "*", 99) + Game("e4 e5 Qh5 Nc6 Bc4 Nf6 Qxh7") +
          Game("e4 e5 Qh5 Nc6 Bc4 g6 Qxg6") + Game("e4 e5 Qh5 Nc6 Bc4 Nf6 Qxf7#"));
    // Both captures are in the book here, but Qxh7 loses the queen to the rook and Qxf7 is mate.
    // After g6 the only book move, Qxg6, loses the queen too, so the book declines and the search
    // plays something other than a capture.
    PlayMoves("e4 e5 Qh5 Nc6 Bc4 Nf6");
    EXPECT_EQ(Choose(), "Qxf7#");
    SetUpPosition(STANDARD_FEN);
    PlayMoves("e4 e5 Qh5 Nc6 Bc4 g6");
    EXPECT_EQ(Choose(), "none");
    EXPECT_FALSE(root_block.pv[0].path[ROOT_PLY].captured());
}

TEST_F(Choice, ATournamentPuzzlesOverOtherMoves) {
    Build(Game("e4"));
    const ScopedValue puzzle(puzzling, true);
    const ScopedValue tournament(tournament_mode, true);
    // The book holds e4 alone, yet the answer is neither e4 nor "none": while puzzling, another
    // move is reported as the book's.
    EXPECT_THAT(Choose(), testing::Not(testing::AnyOf("e4", "none")));
}

TEST_F(Choice, NoMoveWhereARepetitionIsPossible) {
    Build(Game("Nf3 Nf6 Ng1 e5"));
    PlayMoves("Nf3 Nf6");
    EXPECT_EQ(Choose(), "Ng1");
    // Black could now go back with Ng8 and repeat the starting position, so the book move e5 is
    // not played.
    PlayMoves("Ng1");
    EXPECT_EQ(Choose(), "none");
}
