// The evaluation's test of symmetry: a position, its mirror image and its colour-reversed forms
// must all be worth the same to the side to move.
#pragma once

#include <string>

#include "driver/command_line.h"

void RunEvaluationTest(const CommandLine& command);

// Reports the positions of the file whose four scores differ, and returns their number.
int EvaluationTest(const std::string& path);
