// Where commands come from, and the end of the program.
#pragma once

#include "driver/command_line.h"

void ReadCommandsFromFile(const CommandLine& command);
CommandResult Exit();
CommandResult Quit();
