// Taking the game back by replaying it from its start, and numbering its moves by hand.
#pragma once

#include "common/types.h"
#include "driver/command_line.h"

// Sets up the game's start position and plays its first plies again from the history. The clocks
// keep the time that has been used; the moves to the next time control are counted again.
void ReplayGame(int plies);

// Back to this move, with this side to move: what "reset" does, and the console's "force" to take
// back the last ply. The move number 0 only numbers the game from 1 again.
void ResetGame(int number, Colour side);

// "reset 12" goes back to move 12 with the same side to move.
void ResetToMove(const CommandLine& command);

// "undo" takes back one ply, "remove" a move of each side.
void Undo();
void Remove();

void SetMoveNumber(const CommandLine& command);
