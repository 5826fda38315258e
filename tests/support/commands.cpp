/*
 * Carries a line through ExecuteCommand under OutputOf; any result but COMMAND_DONE fails the
 * test, naming the line.
 */
#include "support/commands.h"

#include <gtest/gtest.h>

#include "driver/interpreter.h"
#include "support/positions.h"

std::string RunCommand(const std::string& line) {
    return OutputOf([&] { EXPECT_EQ(ExecuteCommand(line), COMMAND_DONE) << line; });
}
