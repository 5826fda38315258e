// Test suites: positions whose best moves are known, each searched with the usual limits and then
// judged by the move that the search chose.
//
// A file in the title form holds "title" and "solution" lines among commands that set up positions
// and searches; each solution line searches the position set up before it. A file in EPD form holds
// one record a line, whose "bm" (best moves) or "am" (moves to avoid) operation gives the solution.
// Suites are shared like any file of positions, so no line of either form reaches beyond the
// engine's memory.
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
