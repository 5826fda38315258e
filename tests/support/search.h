// Searches for tests, in the test's own process and without output.
#pragma once

#include <string>
#include <string_view>

#include "common/types.h"

struct SearchResult {
    Score value;
    std::string move;  // in SAN; empty if the line is
};

// Sets the position up with empty hash tables and no clock to speak of.
void PrepareSearch(std::string_view fen);

// Searches the game position.
SearchResult SearchToDepth(int depth);
