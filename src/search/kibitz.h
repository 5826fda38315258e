// What the search tells a chess server and a GUI. None of it is logged.
#pragma once

#include <string>
#include <string_view>

#include "common/types.h"
#include "platform/clock.h"

// A report goes to the server from the level of its own number on.
enum KibitzType {
    KIBITZ_MATE = 1,       // the value is the number of moves, negative when the engine is mated
    KIBITZ_RESULT = 2,     // after the engine's move
    KIBITZ_PV = 3,         // the line that goes with the result
    KIBITZ_TEXT = 4,       // a book move
    KIBITZ_ITERATION = 5,  // a finished iteration
    KIBITZ_RESEARCH = 6,   // a new best move, or a fail high
};

constexpr int KIBITZ_WHISPER = 16;  // added to the level: only observers hear the reports

inline int kibitz_level = 0;
inline int ics_channel = 0;  // if not 0, the reports are told to this channel
inline std::string ics_channel_title;
inline bool post = false;        // the GUI wants thinking lines
inline std::string kibitz_text;  // the last variation, or the book's remarks

void KibitzSearchResult(KibitzType type, Colour side, int depth, Centiseconds time, Score value,
                        NodeCount nodes, NodeCount egtb_hits, std::string_view text);
