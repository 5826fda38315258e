// How long a search may take. The clocks and the two limits are in common/clocks.h.
#pragma once

#include "common/clocks.h"
#include "common/search_block.h"

inline Centiseconds search_time_fixed = 0;  // for every move; 0 is none
inline int time_usage_percent = 0;          // added to every target
inline int timebook_factor = 0;             // extra percent for the first moves out of book
inline int timebook_span = 0;               // the number of those moves

// The clock holds nothing but the reserve for the pipes and the GUI, so the move is made at once,
// by the main thread alone: the helpers would take longer to join in and to stop than it may.
inline bool search_alone = false;

inline Centiseconds start_time = 0;  // the limits count from here, also after a ponder hit
inline Centiseconds search_begin_time =
    0;  // the clock is charged from here; a ponder hit resets it
inline Centiseconds iteration_end_time = 0;  // also that of the last change of the best move
inline Centiseconds search_end_time = 0;

constexpr NodeCount ASSUMED_NODES_PER_SECOND = 1'000'000;  // until there is something to measure
inline NodeCount nodes_per_second = ASSUMED_NODES_PER_SECOND;

inline Centiseconds ElapsedTime() {
    return ReadClockCentis() - start_time;
}

enum class TimeType { Move, Puzzle };  // a puzzle is the short search for a move to ponder on

// Sets both limits for `root_wtm`.
void AllocateMoveTime(const Position& position, TimeType time_type);

enum class CheckPoint { InsideTree, BetweenRootMoves };

// True if the search should stop. The caller holds `root_lock`.
bool SearchTimeCheck(CheckPoint where);
