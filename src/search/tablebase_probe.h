// What the endgame tablebases say about a search block's position, as a search score.
#pragma once

#include <optional>

#include "common/search_block.h"

// The most men of the tables that were found: positions with more are never looked up. 0 when
// there are no tables.
inline int egtb_max_pieces = 0;

// The same limit for the search under way; 0 while a drawn root is searched for a swindle.
inline int egtb_probe_pieces = 0;

// The tables know nothing of castling.
inline bool NoCastling(const PlyStatus& status) {
    return status.castle[WHITE] <= 0 && status.castle[BLACK] <= 0;
}

// A position that a table may hold: few enough men, and neither side able to castle.
inline bool MayProbe(const SearchBlock& block, int ply, int most_men) {
    return block.position.TotalAllPieces <= most_men && NoCastling(block.status[ply]);
}

// What the tables store for a position: a mate in some moves, a loss in some, or a draw.
struct TablebaseValue {
    Score score;  // ply 1's view: a mate or a loss as if it began at the root, a draw as draw_score
    bool draw;
};

// The value of the position at this ply with `side` to move, or nothing when no table knows it.
// Any thread may ask.
std::optional<TablebaseValue> ProbeTablebaseValue(const SearchBlock& block, int ply, Colour side);

inline std::optional<Score> ProbeTablebase(const SearchBlock& block, int ply, Colour side) {
    const auto value = ProbeTablebaseValue(block, ply, side);
    return value ? std::optional(value->score) : std::nullopt;
}
