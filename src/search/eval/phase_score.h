// Every term has one value for the middlegame and one for the endgame. The pieces that are left
// decide how the two are blended.
#pragma once

#include "common/position.h"

struct PhaseScore {
    Score mg;
    Score eg;

    constexpr PhaseScore operator+(PhaseScore other) const {
        return {mg + other.mg, eg + other.eg};
    }
    constexpr PhaseScore operator-(PhaseScore other) const {
        return {mg - other.mg, eg - other.eg};
    }
    constexpr PhaseScore operator*(int factor) const { return {mg * factor, eg * factor}; }
    constexpr PhaseScore operator/(int divisor) const { return {mg / divisor, eg / divisor}; }
    constexpr void operator+=(PhaseScore other) { *this = *this + other; }
    constexpr void operator-=(PhaseScore other) { *this = *this - other; }
    constexpr bool operator==(const PhaseScore&) const = default;
};

constexpr PhaseScore InBothPhases(Score score) {
    return {score, score};
}

inline Score Blend(PhaseScore score, const Position& position) {
    constexpr int OPENING_UNITS = 62;
    const int units = std::min(OPENING_UNITS, position.units(WHITE) + position.units(BLACK));
    return (score.mg * units + score.eg * (OPENING_UNITS - units)) / OPENING_UNITS;
}
