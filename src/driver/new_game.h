// What a new game resets, and the settings that every game begins with.
#pragma once

inline bool new_game_pending = false;  // the game loop starts one before it reads the next line

// Keeps the settings that the command line and the rc file chose, for every game to begin with.
void TakeGameDefaults();

// Learns from the game that ends, sets up the usual array and, if the last game had moves, opens
// the next pair of game files.
void StartNewGame();
