// Decides whether the engine's move comes from the book, and which one it is.
#pragma once

#include <cstdint>

#include "book/candidates.h"
#include "common/search_block.h"
#include "search/hooks.h"

// The search's book hook: true if the book has a move, whose line is then in row 1 of the root
// block's `pv`.
bool ChooseBookMove(Colour side, RootList root_list);

// The side's most played book move in the block's position at the ply, the first generated of
// several, or NO_MOVE: the reply to expect when the opponent is still in the book.
Move BookReplyForPonder(SearchBlock& block, int ply, Colour side);

// The number that chooses among book moves at random. The generator starts alike in every run, so
// the clock's seconds decide how many of its numbers are drawn: the last of 1 to 13.
std::uint32_t BookRandomNumber();

// The move that the number picks among the considered moves, in their order: it falls into a
// move's share of the total weight, which is its sort value squared, or the sort value itself when
// the moves have the selection book's percentages.
const BookCandidate& PickByWeight(const BookCandidates& moves, std::uint32_t number);
