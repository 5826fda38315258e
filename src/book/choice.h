// Decides whether the engine's move comes from the book, and which one it is.
#pragma once

#include "search/hooks.h"

// The search's book hook: true if the book has a move, whose line is then in row 1 of the root
// block's `pv`.
bool ChooseBookMove(Colour side, RootList root_list);
