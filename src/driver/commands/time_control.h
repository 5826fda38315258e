// The clocks and the time control: what a GUI sends before each move, and what a person sets up at
// the console. The search's time allocation reads what these set.
#pragma once

#include "driver/command_line.h"

void SetLevel(const CommandLine& command);
CommandResult SetTime(const CommandLine& command);
void SetOpponentTime(const CommandLine& command);
void SetTimeLeft(const CommandLine& command);
void SetClocks(const CommandLine& command);
void ShowClocks();
void SetSearchTime(const CommandLine& command);
void SetSearchDepth(const CommandLine& command);
void SetOperatorTime(const CommandLine& command);
void SetSafetyMargin(const CommandLine& command);
void SetTimeBook(const CommandLine& command);
void SetTimeUsage(const CommandLine& command);
void TestTimeAllocation();
