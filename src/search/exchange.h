// What a move wins or loses if both sides then capture on its square for as long as it pays.
#pragma once

#include "board/geometry.h"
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

// Whether a pawn of the other side can take the mover on its new square, and that capture alone
// wins back more than the pawn is worth: the answer of the exchange, found without setting it up.
// The pawn is the least valuable man that can take, so the exchange takes back with it first.
inline bool PawnTakesBack(const Position& position, Move move, Colour side) {
    return piece_values[move.piece()] - piece_values[move.captured()] > piece_values[PAWN] &&
           (pawn_attacks[side][move.to()] & position.men(Opponent(side), PAWN)) != 0;
}

inline bool LosesMaterial(const Position& position, Move move, Colour side) {
    return RisksMaterial(move) &&
           (PawnTakesBack(position, move, side) || LosesInExchange(position, move, side));
}
