// Commands run in the test's own process, as the interpreter runs them.
#pragma once

#include <string>

// What the line prints. It must be a command that is carried out.
std::string RunCommand(const std::string& line);
