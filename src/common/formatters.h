// Counts, times and scores as the engine shows them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/types.h"
#include "platform/clock.h"

// "999", "12K", "1.5M".
std::string FormatCount(std::int64_t count);

// For a column of five: "  64M", "1536K".
enum class Kilo { Decimal = 1000, Binary = 1024 };
std::string FormatCountKM(std::uint64_t count, Kilo kilo);

std::string FormatClock(Centiseconds time);       // " 12.34" or "  2:05"
std::string FormatClockShort(Centiseconds time);  // the same without the padding
std::string FormatHMS(Centiseconds time);         // "  1:02:05"

// A score of the side to move, shown from White's view: "+0.25", "-Mat03".
std::string FormatScore(Score score, Colour side);
std::string FormatScoreWide(Score score, Colour side);  // for a column of seven

// The seconds in "90", "1:30" or "0:01:30". Other characters are reported and skipped.
std::int64_t ParseTime(std::string_view text);
