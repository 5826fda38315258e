// Setting positions up, and writing them down.
#pragma once

#include <string_view>

#include "driver/command_line.h"

// Starts the game from a FEN. A bad one is reported, gives the usual array, and returns false.
bool StartGameFromFen(std::string_view fen);

// Makes the position on the board the one that the game began with. Whether the game is over is
// left as it was.
void StartGameFromBoard();

// Begins the game again from the position on the board, which must be the one that it began with:
// no move of it is left in its record.
void RestartGameFromBoard();

// Starts the game from the usual array, which its record then needs no FEN for.
void StartGameFromUsualArray();

void SetBoard(const CommandLine& command);
void SetBoardFromBareFen(const CommandLine& command);

// The same game with the colours reversed: the board mirrored top to bottom, the other side to
// move.
void Flip();

// The board mirrored left to right. No king can castle from the mirrored squares.
void Flop();

// As a "setboard" line on the screen or in a file that "input" can run, or, with "*", as the
// position that the game begins with.
void SavePosition(const CommandLine& command);

// Sets up the position that follows a "title" line naming it, in a file of such positions.
void LoadTitledPosition(const CommandLine& command);
