// Moves as text. The engine writes standard algebraic notation, and reads a forgiving form of it as
// well as coordinates. All of this uses the block's scratch plies and leaves its position as it
// was.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/search_block.h"

constexpr std::string_view piece_letters = " PNBRQK";  // by type

inline bool output_long = false;  // write "Ng1f3" instead of "Nf3"

std::string SquareName(Square square);

// The square that the first two characters name.
std::optional<Square> ParseSquare(std::string_view text);

// The shortest text that names the move, with its check or mate sign.
std::string MoveToSan(SearchBlock& block, Move move, int ply, Colour side);

enum class OnError { Report, Silent };

// The one legal move that the text names, or NO_MOVE.
Move SanToMove(SearchBlock& block, std::string_view text, int ply, Colour side, OnError on_error);

// The same, silently, among the legal moves of a position that is not on the board just now. A
// check sign in the text is not verified.
Move SanToMove(std::span<const Move> legal_moves, std::string_view text, Colour side);
