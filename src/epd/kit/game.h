// A game as the kit records it, and its PGN text.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "epd/kit/move.h"

// The Seven Tag Roster.
constexpr std::array<std::string_view, 7> EPD_TAG_NAMES = {"Event", "Site",  "Date",  "Round",
                                                           "White", "Black", "Result"};

constexpr std::size_t EPD_RESULT_TAG = 6;

std::optional<std::size_t> EPDTagIndex(std::string_view name);

struct EPDPlayedMove {
    EPDMove move;
    EPDPosition position;  // before the move
};

struct EPDGame {
    std::array<std::string, EPD_TAG_NAMES.size()> tags;
    std::string_view result = "*";  // ends the movetext, whatever the Result tag says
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
