// The moves of the game: its files, its list of moves and its PGN tags.
#pragma once

#include "driver/command_line.h"

void SetLogging(const CommandLine& command);
void ShowHistory();
void SetPgnTag(const CommandLine& command);
