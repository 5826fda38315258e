// The words that start, drive and end a game.
#pragma once

#include "driver/command_line.h"

CommandResult NewGame();
CommandResult Go();
CommandResult Force(const CommandLine& command);
void PlayWhite();
void PlayBlack();
void Draw(const CommandLine& command);
void Resign(const CommandLine& command);
void Result(const CommandLine& command);
void SetNodeLimit(const CommandLine& command);
void SetDepthLimit(const CommandLine& command);
