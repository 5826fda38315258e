// Where commands come from, and the end of the program.
#pragma once

#include "driver/command_line.h"

void ReadCommandsFromFile(const CommandLine& command);
CommandResult Exit();

// The closing "exit" of a file that is loaded as data: the command file that the loading line came
// from, if any, ends there; standard input keeps its lines. In analysis it does nothing.
void ExitLoadedFile();

CommandResult Quit();
