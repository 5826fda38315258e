// Each game has a numbered pair of files in the log directory: the log, a transcript of what the
// engine said and was told, and the history, its moves a record a ply.
#pragma once

#include <string>

inline int log_number = 0;  // where the search for the next free pair begins; 0 until chosen
inline std::string log_file_name;
inline std::string history_file_name;

// Creates the lowest free pair from `log_number` on, and makes it the game's. A number of which
// either file exists is skipped, and the files are created only if they do not exist, so that two
// engines in one directory never write into each other's files. A log that cannot be created
// leaves the game unlogged; false means that the history file could not be created.
[[nodiscard]] bool OpenNextGameFiles();

// Closes the log and removes the pair from the directory. The game keeps its moves.
void RemoveGameFiles();
