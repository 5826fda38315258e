// How the engine plays, as opposed to what it shows: the kind of event, its strength, and what the
// next search looks at.
#pragma once

#include "driver/command_line.h"

inline int scale = 2;  // kept for the configurations that set it; nothing reads it

void SetMode(const CommandLine& command);
void SetSkill(const CommandLine& command);
void SearchOnlyMove(const CommandLine& command);
void SetSwindleMode(const CommandLine& command);
void SetBatchMode(const CommandLine& command);
void ShowBookStatistics(const CommandLine& command);
void SetScale(const CommandLine& command);
