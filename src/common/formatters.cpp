/*
 * Writes counts, times and scores as short text, and reads a time from text. A score is turned to
 * White's view for its sign, while its size alone decides whether it appears as a number, a mate
 * or infinity.
 */
#include "common/formatters.h"

#include <climits>
#include <cstdlib>

#include "common/output.h"

namespace {

// A score beyond the range of numbers, without its sign.
std::string MateText(Score score) {
    if (score == MATE_IN_ONE || score == MATED_NOW) return "Mate";
    // When MATE exceeds the size of the score by 6, this gives "Mat03", and by 7 as well.
    return Format("Mat%.2d", (MATE - std::abs(score)) / 2);
}

}  // namespace

std::string FormatCount(std::int64_t count) {
    // Thousands are cut but millions rounded: 1999 gives "1K", 1960000 gives "2.0M".
    if (count < 1000) return Format("%d", count);
    if (count < 1'000'000) return Format("%dK", count / 1000);
    return Format("%.1fM", static_cast<double>(count) / 1e6);
}

std::string FormatCountKM(std::uint64_t count, Kilo kilo) {
    const auto k = static_cast<std::uint64_t>(kilo);
    if (count < k) return Format("%5d", count);
    // M stands only for whole multiples: with the binary unit 67108864 gives "  64M", but 1572864
    // gives "1536K", as "1M" would lose a third of it.
    if (count % (k * k) == 0) return Format("%4dM", count / (k * k));
    return Format("%4dK", count / k);
}

std::string FormatClock(Centiseconds time) {
    return Format("%6s", FormatClockShort(time));
}

std::string FormatClockShort(Centiseconds time) {
    // Whole seconds are enough from a minute up: 12550 becomes 125 seconds and then "2:05".
    const std::int64_t seconds = time / 100;
    if (seconds < 60) return Format("%.2f", static_cast<double>(time) / 100);
    return Format("%u:%02u", seconds / 60, seconds % 60);
}

std::string FormatHMS(Centiseconds time) {
    const std::int64_t seconds = time / 100;
    return Format("%3u:%02u:%02u", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

std::string FormatScore(Score score, Colour side) {
    const Score for_white = ColourSign(side) * score;
    if (std::abs(score) < MATE_BOUND) return Format("%+.2f", for_white / 100.0);
    if (std::abs(score) > MATE) return for_white >= 0 ? "+infnty" : "-infnty";
    return (for_white < 0 ? "-" : "") + MateText(score);
}

std::string FormatScoreWide(Score score, Colour side) {
    if (std::abs(score) < MATE_BOUND) return Format("%7.2f", ColourSign(side) * score / 100.0);
    if (std::abs(score) > MATE) return " " + FormatScore(score, side);
    if (score == MATE_IN_ONE || score == MATED_NOW) return Format("%7s", FormatScore(score, side));
    // The padding brings both "-Mat03" and "Mat03" to seven characters.
    return (ColourSign(side) * score < 0 ? " " : "  ") + FormatScore(score, side);
}

std::int64_t ParseTime(std::string_view text) {
    // Holding each step at INT_MAX keeps 60 times the value within 64 bits, however many digits or
    // colons come in.
    const auto bounded = [](std::int64_t value) { return std::min<std::int64_t>(value, INT_MAX); };
    std::int64_t larger_units = 0;
    std::int64_t number = 0;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            number = bounded(10 * number + (c - '0'));
        } else if (c == ':') {
            // In "1:30" the colon moves 1 to the larger units, and the end gives 60 * 1 + 30 = 90.
            larger_units = bounded(60 * larger_units + number);
            number = 0;
        } else {
            PrintMasked(SHOW_ALWAYS, "illegal character in time, please re-enter\n");
        }
    }
    return bounded(60 * larger_units + number);
}
