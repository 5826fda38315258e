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

// The first word of the command is the program.
ChildProcess StartChild(std::vector<std::string> command, const std::string& directory);

// Returns the exit code.
int WaitForChild(ChildProcess& child);

void KillChild(ChildProcess& child);
