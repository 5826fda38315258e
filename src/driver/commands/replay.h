// Taking the game back by replaying it from its start, and numbering its moves by hand.
#pragma once

#include "driver/command_line.h"

// "reset 12" goes back to move 12 with the same side to move.
void ResetToMove(const CommandLine& command);
void SetMoveNumber(const CommandLine& command);
