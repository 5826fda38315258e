// The beginning and the end of the program.
#pragma once

#include "common/text.h"

// Reads the environment, initialises the engine, and runs the arguments and the rc file as
// commands.
void StartUp(const Words& arguments);

[[noreturn]] void ProgramExit(int code);
