// Slave mode: a referee plays whole games through the engine. Every move is played both by the
// engine and in the kit, which keeps the record of each game: its moves on a history file while it
// lasts, and its PGN text on the file of concluded games.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// What slave mode asks of the engine.
struct EPDSlaveEngine {
    std::function<void()> new_game;                   // from the standard position
    std::function<bool(std::string_view move)> play;  // the opponent's; false when it is illegal
    std::function<std::optional<std::string>()> respond;  // searches, plays its move and names it
};

// "h<n>.pml" holds the game in progress, "c<n>.pgn" every concluded game, with n the low 16 bits
// of the process number; so all games of one process go to the same files.
std::string EPDSlaveFileName(char kind, std::string_view extension);

// Obeys the referee on the pipe files <base_name>.pc0 and .pc1. True when the referee disconnects;
// anything unforeseen ends it with failure: the end of the input, a line that is no command, an
// illegal move, a move or the tags of a game that was never started. The game files go to the
// directory.
bool EPDSlaveMode(const std::string& base_name, const EPDSlaveEngine& engine,
                  std::string_view directory = "");
