// The game as PGN: its tags, and its moves as the history holds them.
#pragma once

#include "driver/command_line.h"

// Writes the text to a new file, and tells whether it arrived; what went wrong is reported.
bool SaveText(const std::string& path, std::string_view text);

// To standard output, or to the file named.
void SaveGame(const CommandLine& command);
void ShowTags();
