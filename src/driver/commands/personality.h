// The tunable parameters as a whole: listed, set one row at a time, saved to a file and loaded from
// one. A personality file is a command file, so a loaded one runs like lines typed in.
#pragma once

#include "driver/command_line.h"

constexpr std::string_view DEFAULT_PERSONALITY = "vantor.cpf";

void Personality(const CommandLine& command);

// At start-up: the personality file of the current directory, if there is one.
void LoadDefaultPersonality();
