// The way into the search: iterative deepening within an aspiration window.
#pragma once

#include "common/search_block.h"
#include "search/hooks.h"
#include "search/time.h"

inline bool book_move_played = false;  // the last result came from the book

// Searches the root block's position, whose status is that of ROOT_PLY, and returns its value. The
// line is left in row 0 of the block's `pv`; it is empty only if the side has no legal move.
Score IterativeDeepening(Colour side, TimeType time_type = TimeType::Move,
                         RootList root_list = RootList::Build);

// Decides whether the evaluation must watch for a piece offered to open the rook's file, and makes
// the hash table forget the scores that this, or the fifty-move rule, has made untrue.
void CheckTrojanPattern(const SearchBlock& block);
