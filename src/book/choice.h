// Decides whether the engine's move comes from the book, and which one it is.
#pragma once

#include "common/search_block.h"
#include "search/hooks.h"

// The search's book hook: true if the book has a move, whose line is then in row 1 of the root
// block's `pv`.
bool ChooseBookMove(Colour side, RootList root_list);

// The side's most played book move in the block's position at the ply, the first generated of
// several, or NO_MOVE: the reply to expect when the opponent is still in the book.
Move BookReplyForPonder(SearchBlock& block, int ply, Colour side);
