// The moves of the game as text, one record a ply. They are kept in memory and mirrored in the
// history file, so a full disk cannot spoil a take-back.
#pragma once

#include <string>
#include <string_view>

#include "platform/files.h"

// A game that is set up with Black to move begins with a pass of White.
constexpr std::string_view PASS_RECORD = "pass";

inline File history_file;

// Plies count from 0, as GamePly does. A record from beyond the current ply is a leftover.
void WriteHistoryRecord(int ply, std::string_view move);
std::string ReadHistoryRecord(int ply);  // empty when there is none

// How many plies the game in the history has: up to the last record written, or fewer where the
// game was taken back or replayed to an earlier ply. Records beyond it are leftovers.
int HistoryLength();

// The game in the history ends after these plies; the records beyond are kept as leftovers.
void EndHistoryAt(int plies);

// Forgets the records of the last game.
void ClearHistory();

// Goes on in another file, which receives the game so far.
void SwitchHistoryFile(File file);

// The side to move passes. A pass that follows a pass takes that one back.
void RecordPass();
