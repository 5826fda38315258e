// The tunable parameters as a whole: listed, set one row at a time, saved to a file and loaded from
// one. A personality file holds one "personality" line for each parameter and a closing "exit";
// loading it runs nothing else, so a file from anywhere is safe to load.
#pragma once

#include "driver/command_line.h"

constexpr std::string_view DEFAULT_PERSONALITY = "vantor.cpf";

void Personality(const CommandLine& command);

// Whether the line sets one parameter, the only form of the command that a file of data may run.
bool SetsPersonalityTerm(std::string_view line);

// At start-up: the personality file of the current directory, if there is one.
void LoadDefaultPersonality();
