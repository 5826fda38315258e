// Endgame tablebases: the distance to mate of every position with three to six men. To probe one,
// find its table (TbFindTable), compute its index (TbIndexFunction) and read the entry (TbProbe).
// Any number of threads may do so at once. Nothing is built or allocated before TbInit.
#pragma once

#include <cstdint>
#include <string_view>

#include "tablebase/index/index.h"
#include "tablebase/material.h"

// For the side to move: 0 is a draw, TB_NO_VALUE - n a mate in n moves, and TB_MATED + n a loss in
// n moves.
using TbValue = int;
constexpr TbValue TB_NO_VALUE = 32767;
constexpr TbValue TB_MATED = -32766;

// Starts afresh with the files in these directories (see registration.h), and returns the number of
// men in the largest table, or 0. TbSetCache must follow. Not to be called during a search.
int TbInit(std::string_view directories);

// Does this side of the table have a file that can still be read? A symmetric table answers for
// both sides with its one file.
bool TbAvailable(int id, int side);

// TB_NO_VALUE for whatever cannot be read.
TbValue TbProbe(int id, int side, std::uint64_t index);
