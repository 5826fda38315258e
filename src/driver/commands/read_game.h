// Playing a game from PGN text into the engine's game, from a file or typed at the console.
#pragma once

#include "driver/command_line.h"

// "read [file]" replaces the game with the first game of the text; "reada [file]" plays its moves
// on from the position on the board. A token that is no legal move is passed over.
void ReadGame(const CommandLine& command);
