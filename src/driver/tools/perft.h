// The move generator's proof and its stopwatch.
#pragma once

#include "common/search_block.h"
#include "driver/command_line.h"

// The number of legal move sequences of this length from the block's game position.
NodeCount Perft(SearchBlock& block, int depth, Colour side);

void CountLeaves(const CommandLine& command);
void MeasureMoveSpeed();
