/*
 * Checks the table through which the engine's parameters are read and set by row number: the shape
 * of its rows, the order of their values, their printed text and the values they accept. Rows look
 * onto the live parameters, so a test that sets them changes what later evaluations and searches
 * use. Such a test first makes a SavedParameters, which copies the rows and writes them back at
 * the end of the scope. When rows are set in bulk, ParametersChanged follows before anything is
 * evaluated or searched.
 */
#include "search/eval/terms.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "search/eval/evaluate.h"
#include "search/eval/parameters.h"
#include "search/limits.h"
#include "support/positions.h"
#include "support/search.h"

using testing::ElementsAreArray;

namespace {

// The number is not checked, so a caller has to keep it from 0 to EVAL_TERM_ROWS - 1.
const EvalTerm& Row(int number) {
    return eval_terms[number];
}

// Makes a copy, so the result still shows the old values after the row has been set again.
std::vector<Score> ValuesOfRow(int number) {
    return {Row(number).values.begin(), Row(number).values.end()};
}

// Brings back the defaults when it goes.
class SavedParameters {
public:
    SavedParameters() {
        for (int row = 0; row < EVAL_TERM_ROWS; ++row) saved_[row] = ValuesOfRow(row);
    }
    // Runs also when a failed ASSERT leaves the test early. ParametersChanged comes once, after
    // the last row is back, and not between rows that are still half old and half new.
    ~SavedParameters() {
        for (const auto& [row, values] : saved_) SetTermValues(Row(row), values);
        ParametersChanged();
    }

private:
    std::map<int, std::vector<Score>> saved_;
};

}  // namespace

// The sizes count values over both colours and both phases: a piece/square table has 2 * 2 * 64 =
// 256, a square table without phases 2 * 64 = 128, and a rank table 2 * 2 * 8 = 32. A type that is
// missing from the map makes sizes.at throw, so a new type needs an entry here.
TEST(EvalTerms, HaveTheValuesThatTheirShapesPromise) {
    const std::map<TermType, std::vector<int>> sizes = {
        {TERM_HEADING, {0}},     {TERM_SCALAR, {1}},        {TERM_MG_EG, {2}},
        {TERM_COLOUR_PAIR, {2}}, {TERM_PST, {256}},         {TERM_SQUARE_TABLE, {128}},
        {TERM_RANK_TABLE, {32}}, {TERM_VECTOR, {4, 8, 16}},
    };
    int described = 0;
    for (int row = 0; row < EVAL_TERM_ROWS; ++row) {
        const EvalTerm& term = Row(row);
        // A row without a description is a gap in the numbering. It must refuse to be set, and has
        // no shape to check.
        if (term.description.empty()) {
            EXPECT_FALSE(IsSettable(term)) << row;
            continue;
        }
        ++described;
        EXPECT_EQ(term.description.size(), TERM_DESCRIPTION_WIDTH) << row;
        EXPECT_THAT(sizes.at(term.type), testing::Contains(term.values.size())) << row;
        // A scalar reports size 0 although it holds one value. The comparison relies on the
        // enumeration placing headings and scalars before the types with several values.
        EXPECT_EQ(term.size, term.type <= TERM_SCALAR ? 0 : int(term.values.size())) << row;
        EXPECT_EQ(IsSettable(term), term.type != TERM_HEADING) << row;
        for (const Score value : term.values) {
            EXPECT_TRUE(term.lowest <= value && value <= term.highest) << row;
        }
    }
    // Pins the number of rows in use, so adding or removing a described row means changing this
    // count too.
    EXPECT_EQ(described, 67);
    EXPECT_EQ(Row(21).description, "bad trade bonus/penalty              ");
    EXPECT_EQ(Row(24).type, TERM_SCALAR);
    EXPECT_THAT(ValuesOfRow(11), ElementsAreArray({-100, 100}));
    EXPECT_THAT(ValuesOfRow(22), ElementsAreArray({5, 8}));
}

// Black's half of a default is White's mirrored, and a piece/square table has the same values in
// both phases. Read through the table, this shows that each row walks its variable in the order of
// personality files.
TEST(EvalTerms, HoldBlacksHalfFirstAndTheMiddlegameBeforeTheEndgame) {
    for (int row = 0; row < EVAL_TERM_ROWS; ++row) {
        const std::span<const Score> values = Row(row).values;
        // Compares Black's half with White's. On a board, i ^ A8 flips the rank and keeps the
        // file, so Black's E7 goes with White's E2. In a list of eight ranks the order is
        // reversed, so index 1 goes with index 6.
        const auto mirror = [&](int black, int white, int length) {
            for (int i = 0; i < length; ++i) {
                const int mirrored = length == 64 ? i ^ A8 : length - 1 - i;
                EXPECT_EQ(values[black + i], values[white + mirrored]) << row << " at " << i;
            }
        };
        switch (Row(row).type) {
            case TERM_PST:
                // The phases start at 0 and 128, and within each the first 64 values are Black's
                // and the next 64 White's.
                for (const int phase : {0, 128}) mirror(phase, phase + 64, 64);
                for (int i = 0; i < 128; ++i) EXPECT_EQ(values[i], values[128 + i]) << row;
                break;
            case TERM_SQUARE_TABLE: mirror(0, 64, 64); break;
            case TERM_RANK_TABLE:
                for (const int phase : {0, 16}) mirror(phase, phase + 8, 8);
                break;
            case TERM_COLOUR_PAIR: EXPECT_EQ(values[0], -values[1]) << row; break;
            default: break;
        }
    }
    // The mirror test would pass just as well with the colours or the phases swapped, so fixed
    // values settle the order. Here Black's middlegame ranks begin 0, 200, White's follow from
    // index 8, and the endgame's 234 comes only from index 16 on.
    EXPECT_THAT(ValuesOfRow(33), ElementsAreArray({0, 200, 120, 80, 20, 0,   0,   0,  //
                                                   0, 0,   0,   20, 80, 120, 200, 0,  //
                                                   0, 234, 140, 95, 24, 2,   2,   0,  //
                                                   0, 2,   2,   24, 95, 140, 234, 0}));
    EXPECT_EQ(Row(31).values[64 + E2], -12);
    EXPECT_EQ(Row(91).values[A8], -40);
    EXPECT_EQ(Row(92).values[64 + A1], -60);
    EXPECT_EQ(Row(93).values[64 + A1], -20);
}

// The expected strings are exact, blanks included, so a change of column width or separator shows
// up here.
TEST(EvalTerms, ShowTheirArraysAsVectorsRanksAndBoards) {
    const std::string headers = std::string("    ----------- Middlegame -----------   ") +
                                "    ------------- Endgame -----------\n";
    const std::string footers =
        std::string(
            "    ----------------------------------       ---------------------------------\n") +
        "      a   b   c   d   e   f   g   h        " + "      a   b   c   d   e   f   g   h\n";

    EXPECT_EQ(FormatTermValues(Row(6)), "     0 125 125 300 300 400 400 500 \n");
    EXPECT_EQ(FormatTermValues(Row(34)), headers + "    " + "  0 100  60  40  10   0   0   0 " +
                                             "  |     |" + "  " +
                                             "  0 100  60  40  10   0   0   0 " + "\n");

    // Black's board under the middlegame header, White's under the endgame one.
    const std::string knight_outposts = FormatTermValues(Row(52));
    EXPECT_THAT(knight_outposts,
                testing::StartsWith(headers + "    " + "  0   0   0   0   0   0   0   0 " +
                                    "  |  8  |" + "  " + "  0   0   0   0   0   0   0   0 \n" +
                                    "    " + "  0   0   0   0   0   0   0   0 " + "  |  7  |" +
                                    "  " + "  0   0   0   0   0   0   0   0 \n" + "    " +
                                    "  0   0   0   0   0   0   0   0 " + "  |  6  |" + "  " +
                                    "  0   1   4   4   4   4   1   0 \n"));
    // White's sixth rank mirrors to Black's third, so the same numbers that stood on the right
    // above now stand on the left.
    EXPECT_THAT(knight_outposts,
                testing::HasSubstr("    " + std::string("  0   1   4   4   4   4   1   0 ") +
                                   "  |  3  |" + "  " + "  0   0   0   0   0   0   0   0 \n"));
    EXPECT_THAT(knight_outposts, testing::EndsWith(footers));

    // White's boards, of both phases.
    EXPECT_THAT(FormatTermValues(Row(31)),
                testing::HasSubstr("    " + std::string("  0   0   0 -12 -12   0   0   0 ") +
                                   "  |  2  |" + "  " + "  0   0   0 -12 -12   0   0   0 \n"));
    EXPECT_EQ(FormatTermValues(Row(24)), "");
}

// Every value that the engine can take is stored. The bounds keep only an index, the skill's share
// and the sums of the evaluation in range.
TEST(EvalTerms, StoreEveryValueThatTheEngineCanTake) {
    // Needs a name: a temporary would restore the defaults at the end of this statement, before
    // the cases had run.
    const SavedParameters defaults;
    const struct {
        int row;
        std::vector<Score> values;
        bool stored;
    } cases[] = {
        {1, {MAX_WEIGHT}, true},
        {1, {-MAX_WEIGHT}, true},
        {1, {MAX_WEIGHT + 1}, false},
        {2, {65}, true},
        {2, {-1}, true},
        {3, {-MAX_WEIGHT}, true},
        {4, {MAX_WEIGHT}, true},
        {4, {-3}, true},
        {5, {MAX_PRUNE_DEPTH}, true},
        {5, {-1}, true},
        {5, {MAX_PRUNE_DEPTH + 1}, false},
        {24, {0}, true},
        {24, {-1}, false},
        {24, {FULL_SKILL + 1}, false},
        {22, {-1'000'000, 7}, false},
        {22, {7}, false},        // one value short
        {11, {100, 100}, true},  // nothing is mirrored
    };
    for (const auto& [row, values, stored] : cases) {
        // Taken anew for each case, because rows are not reset in between: row 1 still holds
        // -MAX_WEIGHT when MAX_WEIGHT + 1 is refused. A refusal must leave the whole row as it
        // was, so row 22 keeps 5 and 8, and does not take the 7 that came with a bad value.
        const std::vector<Score> before = ValuesOfRow(row);
        EXPECT_EQ(SetTermValues(Row(row), values), stored) << row << " " << values[0];
        EXPECT_EQ(ValuesOfRow(row), stored ? values : before) << row << " " << values[0];
    }
}

// No setting can make the engine index outside a table, divide by zero or overflow a score.
TEST(EvalTerms, CannotCrashTheEngineWhateverTheirValues) {
    const SavedParameters defaults;
    // Sets the whole table to its upper bounds, then to its lower ones, then to zero, where a
    // divisor or a weight might vanish.
    const std::function<Score(const EvalTerm&)> settings[] = {
        [](const EvalTerm& term) { return term.highest; },
        [](const EvalTerm& term) { return term.lowest; },
        [](const EvalTerm&) { return 0; },
    };
    for (const auto& setting : settings) {
        for (const EvalTerm& term : eval_terms) {
            // Zero may lie outside a term's range, and is then moved to the nearer bound so that
            // the row accepts it.
            const Score value = std::clamp(setting(term), term.lowest, term.highest);
            // Headings take part with an empty list, and setting nothing has to count as success.
            ASSERT_TRUE(SetTermValues(term, std::vector(term.values.size(), value)));
        }
        ParametersChanged();
        ForEachRandomPosition(4, [] {
            const Score score = EvaluatePosition(root_block, ROOT_PLY, wtm, -99999, 99999);
            // A score in the mate range would be read as a forced mate, so even extreme terms must
            // add up to less. The ASSERT leaves only the lambda, not the test.
            ASSERT_FALSE(IsMateScore(score));
        });
        // One position has queens, rooks and castling rights, the other only pawns, so that terms
        // of both middlegame and endgame come into play.
        for (const auto fen : {"r3k2r/pp1q1ppp/2n5/3p4/3P4/2N5/PP1Q1PPP/R3K2R w KQkq",
                               "4k3/pp3ppp/8/8/8/8/PPP2PPP/4K3 b"}) {
            PrepareSearch(fen);
            search_node_limit = 100'000;
            EXPECT_TRUE(MoveNamed(SearchToDepth(6).move)) << fen;
        }
    }
}
