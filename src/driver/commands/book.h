// The book commands: how book moves are chosen, which books are in use, what has been learned, and
// the building of a book from PGN.
#pragma once

#include "driver/command_line.h"

// "book" with an option, or "<name> create <pgn file> <plies> [<times played>] [<win/loss %>]".
CommandResult BookCommand(const CommandLine& command);

// The weights of a book move's frequency, static evaluation and learned value.
void SetBookWeights(const CommandLine& command);

// Switches learning on or off, or clears all that was learned.
void Learn(const CommandLine& command);
