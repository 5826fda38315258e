// The directories in which the engine keeps and looks for its files.
#pragma once

#include <string>

inline std::string book_path = ".";
inline std::string log_path = ".";    // of the numbered log and history files
inline std::string tb_path = "./TB";  // several, separated by "," or ";"
inline std::string rc_path = ".";
