// What the engine shows, and how: the board, the classes of output, the notation of moves, and the
// signs of events at the console.
#pragma once

#include "driver/command_line.h"

void Display(const CommandLine& command);
void SetOutputNotation(const CommandLine& command);
void SetLineLength(const CommandLine& command);
void SetNoiseLevel(const CommandLine& command);
void SetAlarm(const CommandLine& command);
void SetSpeech(const CommandLine& command);
void SetTraceLevel(const CommandLine& command);
void ListEvasions();
