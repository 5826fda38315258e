// A game as the kit records it, and its PGN text.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "epd/kit/move.h"

// The Seven Tag Roster, in its order.
constexpr std::array<std::string_view, 7> EPD_TAG_NAMES = {"Event", "Site",  "Date",  "Round",
                                                           "White", "Black", "Result"};
constexpr std::size_t EPD_RESULT_TAG = 6;

// Null for a name outside the roster. Names are compared exactly.
std::optional<std::size_t> EPDTagIndex(std::string_view name);

enum class EPDResult : std::uint8_t { WhiteWins, BlackWins, Draw, Unknown };
constexpr std::array<std::string_view, 4> EPD_RESULT_NAMES = {"1-0", "0-1", "1/2-1/2", "*"};

std::optional<EPDResult> EPDResultNamed(std::string_view name);

struct EPDPlayedMove {
    EPDMove move;
    EPDPosition position;  // before the move
};

struct EPDGame {
    std::array<std::string, EPD_TAG_NAMES.size()> tags;
    EPDResult result = EPDResult::Unknown;  // ends the movetext, whatever the Result tag says
    std::vector<EPDPlayedMove> moves;
    EPDPosition position = EPDInitialPosition();  // after the last move
};

// Records a legal move of the game's position and plays it.
void EPDGameAddMove(EPDGame& game, const EPDMove& move);

std::string EPDGameTagPair(const EPDGame& game, std::size_t tag);
std::string EPDGameTagSection(const EPDGame& game);
std::string EPDGameMovetext(const EPDGame& game);

// Ends with an empty line, so that another game can follow.
std::string EPDGamePGN(const EPDGame& game);
