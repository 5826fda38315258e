// Test suites: positions whose best moves are known, each searched with the usual limits and then
// judged by the move that the search chose.
//
// A file in the title form is a command file with "title" and "solution" lines; each solution line
// searches the position set up before it. A file in EPD form holds one record a line, whose "bm"
// (best moves) or "am" (moves to avoid) operation gives the solution.
#pragma once

#include <string>

#include "driver/command_line.h"

struct TestResults {
    int right = 0;
    int wrong = 0;

    bool operator==(const TestResults&) const = default;
};

void RunTestSuite(const CommandLine& command);

TestResults TestSuite(const std::string& path);
