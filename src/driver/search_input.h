// The lines that arrive while the engine searches, ponders or analyses. Some are carried out at
// once; others end the search and wait until it has returned.
#pragma once

#include <optional>
#include <string>

#include "platform/clock.h"

enum class SearchInput {
    None,
    PredictedMove,  // the ponder search has become the real one
    Stopped,        // a line ended the search, and waits
};

inline SearchInput search_input_status = SearchInput::None;

inline Centiseconds opponent_clock_start = 0;  // the opponent's clock runs from here
inline Centiseconds opponent_clock_end = 0;

// The line that ended the last search, which its caller is to carry out.
std::optional<std::string> TakeStoppingLine();

// Fills in the search's hooks for input and for the end of the program.
void InstallSearchHooks();
