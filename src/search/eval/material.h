// The balance of material, and the right to move.
#pragma once

#include "search/eval/parameters.h"

// From White's view, by White's lead in majors (down) and in minors (across), each from -4 to +4.
// Pieces are worth more against pawns, and two minors more against a rook, than their sums say.
// clang-format off
inline constexpr Score imbalance_table[9][9] = {
    {-126, -126, -126, -126, -126, -126, -126, -126,  -42},
    {-126, -126, -126, -126, -126, -126, -126,  -42,   42},
    {-126, -126, -126, -126, -126, -126,  -42,   42,   84},
    {-126, -126, -126, -126, -104,  -42,   42,   84,  126},
    {-126, -126, -126,  -88,    0,   88,  126,  126,  126},
    {-126,  -84,  -42,   42,  104,  126,  126,  126,  126},
    { -84,  -42,   42,  126,  126,  126,  126,  126,  126},
    { -42,   42,  126,  126,  126,  126,  126,  126,  126},
    {  42,  126,  126,  126,  126,  126,  126,  126,  126},
};
// clang-format on

// From White's view.
inline PhaseScore ScoreMaterial(const Position& position, Colour to_move) {
    const auto index = [](int lead) { return std::clamp(lead, -4, 4) + 4; };
    const Score imbalance = imbalance_table[index(position.majors(WHITE) - position.majors(BLACK))]
                                           [index(position.minors(WHITE) - position.minors(BLACK))];
    return InBothPhases(position.material + imbalance) + wtm_bonus * ColourSign(to_move);
}
