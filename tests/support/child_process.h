// Another program, joined to this one by a pipe in each direction.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/files.h"

struct ChildProcess {
    std::intptr_t handle = 0;
    File input;   // its standard input
    File output;  // its standard output and standard error
};

// The first word of the command is the program. With an input file, the child reads that file as
// its standard input, as when it is redirected, and has no input pipe.
ChildProcess StartChild(std::vector<std::string> command, const std::string& directory,
                        const std::string& input_file = "");

// Returns the exit code.
int WaitForChild(ChildProcess& child);

void KillChild(ChildProcess& child);
