// The moves of the game: its files, its list of moves and the ways to take moves back.
#pragma once

#include "driver/command_line.h"

// Sets up the game's start position and plays its first plies again from the history.
void ReplayGame(int plies);

void SetLogging(const CommandLine& command);
void ShowHistory();
void ResetGame(const CommandLine& command);
void Undo();
void Remove();
void SetPgnTag(const CommandLine& command);
