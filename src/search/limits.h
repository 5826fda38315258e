// What ends a search besides the clock, and the flags that say it has been ended.
#pragma once

#include <atomic>
#include <vector>

#include "common/search_block.h"

constexpr int MAX_ITERATIONS = 60;

inline int search_depth_limit = 0;       // 0 is none
inline NodeCount search_node_limit = 0;  // 0 is none
inline Move search_only_move = NO_MOVE;  // the next search looks at no other root move

// A drawn tablebase position at the root is searched on, for the chances that a fallible opponent
// may give.
inline bool swindle_mode = true;

// A test position's search ends when it has had the answer for this many iterations in a row.
constexpr int DEFAULT_TEST_EXIT_COUNT = 99;
inline int test_exit_count = DEFAULT_TEST_EXIT_COUNT;
inline std::vector<Move> test_solutions;
inline bool test_avoid_move = false;  // they are the moves not to play

inline bool SolvesTest(Move move) {
    return (std::ranges::find(test_solutions, move) != test_solutions.end()) != test_avoid_move;
}

// Every thread leaves the tree at once.
alignas(CACHE_LINE) inline std::atomic<bool> abort_search = false;

// Time is up, or the user wants the move now: no further root move is begun.
inline std::atomic<bool> time_abort = false;

inline bool exit_after_search = false;

// Once this holds, what a search routine returns means nothing.
inline bool Stopped(const SearchBlock& block) {
    return abort_search.load(std::memory_order_relaxed) ||
           block.split.stop.load(std::memory_order_relaxed);
}
