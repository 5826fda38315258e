// Putting a position on the board, and the game's own moves on that.
#pragma once

#include <string_view>

#include "board/fen.h"
#include "common/search_block.h"

// The position that has these men and this status.
Position DerivePosition(const BySquare<Man>& board, const PlyStatus& status);

// Rebuilds the block from its board array and the status of the game ply, with no earlier
// positions.
void DeriveBitboards(SearchBlock& block);

// Touches nothing but the block.
void SetupPosition(SearchBlock& block, const FenPosition& fen);

// The usual array, with White to move.
void SetupStandardPosition(SearchBlock& block);

// The position that the game began with. Sets the side to move.
void SetupInitialPosition(SearchBlock& block);

// Sets up a FEN position and its side to move, and forgets what the search knew about the old one.
// A bad FEN is reported, gives the usual array, and returns false.
bool LoadFen(SearchBlock& block, std::string_view fen);

// Records a legal move in the history, plays it on the root block and passes the turn.
void PlayGameMove(Move move);

// The game position as it stood when the engine was last idle. While a search runs, the root block
// is somewhere in the tree, and a command that arrives meanwhile must see the board instead.
inline FenPosition display_position{};

// To be called whenever the game position may have changed and no search is running.
void RefreshDisplayPosition();
