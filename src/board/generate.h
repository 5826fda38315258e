// The move generators. Each appends to a list and returns its new end. Their order of moves is part
// of the engine's character, because the search keeps the first of equally good moves.
#pragma once

#include "common/move.h"
#include "common/search_block.h"

// Captures and promotions to a queen. They may leave the king in check.
template <Colour Us>
Move* GenCaptureMoves(const SearchBlock& block, int ply, Move* list);

// All the other pseudo-legal moves, castling and under-promotions among them.
template <Colour Us>
Move* GenQuietMoves(const SearchBlock& block, int ply, Move* list);

// The legal moves of a side that is in check.
template <Colour Us>
Move* GenEvasionMoves(const SearchBlock& block, int ply, Move* list);

// Checks that capture nothing, except those by a king move or a pawn's double step.
template <Colour Us>
Move* GenCheckingMoves(const SearchBlock& block, Move* list);

// The captures, then the quiet moves.
Move* GenPseudoLegalMoves(const SearchBlock& block, int ply, Colour side, Move* list);
