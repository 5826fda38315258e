// Finds the tablebase files in a list of directories, and checks them.
#pragma once

#include <cstddef>
#include <string_view>

// The bytes that the decoding of the compressed files registered takes: their tables, and the
// blocks that they are decoded into.
inline std::size_t tb_decode_memory = 0;

// Forgets all files, then registers those in the directories, which are separated by commas or
// semicolons. The first directory that has a file supplies it. Returns the number of men in the
// largest table found, or 0. A file that is found but is broken or short, or has a block size of
// its own, ends the program with its message, as does a failed allocation.
int TbRegisterDirectories(std::string_view directories);
