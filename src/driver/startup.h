// The beginning and the end of the program.
#pragma once

#include "common/text.h"

// Reads the environment, initialises the engine, and runs the arguments and the rc file as
// commands.
void StartUp(const Words& arguments);

[[noreturn]] void ProgramExit(int code);

// The transposition and pawn hash tables of the sizes set. Without the memory for one, the engine
// says so and searches without it.
void AllocateHashTables();

// The threads that the engine searches with, as its greetings tell them: "1 cpu", "4 cpus".
std::string CpuCountText();
