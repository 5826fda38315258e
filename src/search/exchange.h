// What a move wins or loses if both sides then capture on its square for as long as it pays.
#pragma once

#include "common/move.h"
#include "common/position.h"

// Fixed, so that a personality changes the evaluation but not the order of moves.
constexpr ByType<Score> piece_values = {0, 100, 300, 300, 500, 900, 9900};

Score StaticExchange(const Position& position, Move move, Colour side);

// Whether StaticExchange is below zero, found with as few captures as the answer needs.
bool LosesInExchange(const Position& position, Move move, Colour side);

// A move that takes at least the mover's worth cannot lose anything.
constexpr bool RisksMaterial(Move move) {
    return piece_values[move.captured()] < piece_values[move.piece()];
}

inline bool LosesMaterial(const Position& position, Move move, Colour side) {
    return RisksMaterial(move) && LosesInExchange(position, move, side);
}
