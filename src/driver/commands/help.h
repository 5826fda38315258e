// The help file, shown a topic and a page at a time, and a summary of the engine's settings.
#pragma once

#include "driver/command_line.h"

// Beside the engine, in the directory it runs in.
constexpr std::string_view HELP_FILE = "vantor.hlp";

void ShowHelp(const CommandLine& command);
void ShowInfo();
