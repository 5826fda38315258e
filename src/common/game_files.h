// Each game has a numbered pair of files in the log directory: the log, a transcript of what the
// engine said and was told, and the history, its moves a record a ply.
#pragma once

#include <string>

inline int log_number = 0;  // of the next pair; 0 until the first is chosen
inline std::string log_file_name;
inline std::string history_file_name;

// The number of the next pair. The first one is the lowest that no log file has yet.
int NextLogFileNumber();

// Opens the next pair. A log that cannot be opened leaves the game unlogged; false means that the
// history file could not be opened.
[[nodiscard]] bool OpenNextGameFiles();
