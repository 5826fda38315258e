// Positions for tests, on the engine's root block.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "common/game.h"

// Starts a game from the FEN, which must be good. The tables are built first.
void SetUpPosition(std::string_view fen);

// The one legal move of the game position that the text names, which must exist.
Move MoveNamed(std::string_view text);

// Plays blank-separated moves in the game.
void PlayMoves(std::string_view moves);

std::string CurrentFen();

// Plays random games, the same ones on every run and system, and calls the function in each
// position.
void ForEachRandomPosition(int games, const std::function<void()>& visit);

// What the function prints on standard output.
std::string OutputOf(const std::function<void()>& function);
