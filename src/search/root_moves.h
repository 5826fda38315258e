// The moves at the root, and how far the iteration has come with them.
#pragma once

#include <vector>

#include "common/search_block.h"

struct RootMove {
    Move move = NO_MOVE;
    NodeCount nodes = 0;  // of its subtree in this iteration
    int fail_lows = 0;    // how often the window was widened for it in this iteration
    int fail_highs = 0;
    bool searched = false;  // it has been handed out
    bool late = false;      // it may be reduced
    bool no_split = false;  // its tree is big: it may become best, so all threads work inside it
};

// While helper threads search, this guards all of the following and the search's output.
inline SpinLock root_lock;

inline std::vector<RootMove> root_moves;  // the best one first
inline bool easy_move = false;            // one of them stands far above the rest
inline int iteration_depth = 0;
inline Score root_alpha = 0;
inline Score root_beta = 0;
inline Score root_value = 0;       // the best so far in this window, or alpha
inline Score last_root_value = 0;  // of the last iteration that ended inside its window
inline int pv_change_depth = 0;    // the last iteration to find a best move

// The tables hold the root for a draw, and the side to move is ahead.
inline bool root_tb_draw = false;
// The tables hold the root for a win, but know no move that wins.
inline bool root_tb_all_draw = false;

// Lists the legal moves in the order of a quiescence search, and returns the first one's value.
// Where the tables know the root, only the moves that keep what they promise are listed.
Score BuildRootMoves(Colour side);

// Prepares the list for the next iteration.
void OrderRootMoves();

// The move must be in the list.
RootMove& RootMoveFor(Move move);
void MoveToFront(Move move);

int SearchedRootMoves();
