// What an interface program tells the engine about a game on a chess server: the opponent's name
// and rating, and how the search is to be reported. Lists of players, usually kept in the rc file,
// adapt the engine to the opponent by name.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "driver/command_line.h"

enum PlayerListId {
    AUTO_KIBITZ_LIST,
    B_LIST,
    COMPUTER_LIST,
    GM_LIST,
    IM_LIST,
    SPECIAL_PLAYER_LIST
};
constexpr std::array<std::string_view, 6> player_list_names = {"AK", "B", "C", "GM", "IM", "SP"};

struct PlayerSlot {
    std::string name;  // empty for a free slot
    std::string book;  // special players only: their selection book and personality file
    std::string personality;
};
using PlayerList = std::array<PlayerSlot, 128>;

inline std::array<PlayerList, player_list_names.size()> player_lists;

void SetOpponentName(const CommandLine& command);
void EditPlayerList(const CommandLine& command);
void SetRatings(const CommandLine& command);
void SetKibitzLevel(const CommandLine& command);
void SetWhisperLevel(const CommandLine& command);
void SetChannel(const CommandLine& command);
