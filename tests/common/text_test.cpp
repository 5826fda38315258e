/*
 * Pins the text parsers and the number formatters to literal results, most of them at a boundary
 * where a format or a limit changes. Each case stands alone.
 */
#include "common/text.h"

#include <gtest/gtest.h>

#include <climits>

#include "common/formatters.h"

TEST(Text, SplitsAtRunsOfDelimiters) {
    // A run of mixed delimiters separates only once and leading ones are passed over, so no empty
    // word comes out.
    EXPECT_EQ(TokenizeLine(" hash==64M\t;x", " \t;="), (Words{"hash", "64M", "x"}));
    EXPECT_TRUE(TokenizeLine(" ;", " ;").empty());
}

TEST(Text, NumbersSaturateInsteadOfWrapping) {
    EXPECT_EQ(ParseInt("-12x"), -12);
    EXPECT_EQ(ParseInt("x12"), 0);
    // 4294967297 is 2^32 + 1, which would come out as 1 if it were cut to 32 bits.
    EXPECT_EQ(ParseInt("4294967297"), INT_MAX);
    EXPECT_EQ(ParseSize("4096M"), 1ULL << 32);
    EXPECT_EQ(ParseSize("-1k"), 0U);
    EXPECT_GT(ParseSize("99999999999999999999KM"), 1ULL << 62);
    EXPECT_EQ(ParseTime("1:00:30"), 3630);
    EXPECT_EQ(ParseTime("99999999999999999999:0"), INT_MAX);
}

TEST(Formatters, CountsAndTimes) {
    // Counts are cut, not rounded: 999'999 stays "999K". A binary count takes M only when it
    // divides evenly: 1'572'864 is 1536 * 1024, or one and a half M, so it stays in K. Clock times
    // are in hundredths of a second.
    const std::pair<std::string, std::string_view> cases[] = {
        {FormatCount(999), "999"},
        {FormatCount(999'999), "999K"},
        {FormatCount(5'000'500'000), "5000.5M"},
        {FormatCountKM(1ULL << 32, Kilo::Binary), "4096M"},
        {FormatCountKM(1'572'864, Kilo::Binary), "1536K"},
        {FormatCountKM(999, Kilo::Decimal), "  999"},
        {FormatClock(5999), " 59.99"},
        {FormatClock(6000), "  1:00"},
        {FormatHMS(372'500), "  1:02:05"},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

TEST(Formatters, ScoresAreShownFromWhitesView) {
    // The score is given from the side to move, so Black's 150 shows as -1.50.
    const std::tuple<Score, Colour, std::string_view, std::string_view> cases[] = {
        {150, BLACK, "-1.50", "  -1.50"},
        {0, BLACK, "+0.00", "   0.00"},
        {MATE_IN_ONE, WHITE, "Mate", "   Mate"},
        {MATED_NOW, WHITE, "-Mate", "  -Mate"},
        {32762, BLACK, "-Mat03", " -Mat03"},
        {-32762, BLACK, "Mat03", "  Mat03"},
        {INFINITE_SCORE, WHITE, "+infnty", " +infnty"},
    };
    for (const auto& [score, side, narrow, wide] : cases) {
        EXPECT_EQ(FormatScore(score, side), narrow);
        EXPECT_EQ(FormatScoreWide(score, side), wide);
    }
}
