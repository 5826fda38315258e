// The root moves that the books know, and what speaks for and against each of them.
#pragma once

#include <vector>

#include "book/format.h"

struct BookCandidate {
    Move move;
    HashKey key;
    unsigned flags;  // those of both books, and the marks that screening adds
    int played;
    int select_percent;  // the share that the selection book asks for
    Score learn;
    Score static_score;  // without the material
    double sort_value;

    bool has(unsigned flag_set) const { return (flags & flag_set) != 0; }
};
using BookCandidates = std::vector<BookCandidate>;

// In the order of the root list. There are none if any root move would repeat a position or end the
// fifty moves: a book cannot judge a draw.
BookCandidates FindBookCandidates(Colour side);

// Marks the moves "?" or "!" that their record speaks against or for, gives each its sort value,
// and puts the best first.
void RateBookCandidates(BookCandidates& candidates, Colour side);
