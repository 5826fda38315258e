// The shapes of the evaluation's tables. Each is written down for White alone; Black's half is its
// mirror image.
#pragma once

#include "search/eval/phase_score.h"

template <typename T>
using ByRank = std::array<T, RANK_8 + 1>;
template <typename T>
using ByFile = std::array<T, FILE_H + 1>;
template <typename T>
using ByDistance = std::array<T, 8>;  // in king moves

using SquareTable = ByColour<BySquare<Score>>;
using PieceSquareTable = ByColour<BySquare<PhaseScore>>;
using RankTable = ByColour<ByRank<PhaseScore>>;

// Values laid out like a diagram: a8 first, h1 last.
using Diagram = BySquare<Score>;

constexpr SquareTable MakeSquareTable(const Diagram& diagram) {
    return {diagram, TableOverSquares([&](Square s) { return diagram[RelativeSquare(BLACK, s)]; })};
}

constexpr PieceSquareTable MakePieceSquareTable(const Diagram& diagram) {
    const SquareTable values = MakeSquareTable(diagram);
    PieceSquareTable table{};
    for (const Colour side : COLOURS) {
        table[side] = TableOverSquares([&](Square s) { return InBothPhases(values[side][s]); });
    }
    return table;
}

constexpr RankTable MakeRankTable(const ByRank<Score>& mg, const ByRank<Score>& eg) {
    RankTable table{};
    for (int rank = RANK_1; rank <= RANK_8; ++rank) {
        table[WHITE][rank] = table[BLACK][RANK_8 - rank] = {mg[rank], eg[rank]};
    }
    return table;
}

constexpr Diagram SwapWings(const Diagram& diagram) {
    return TableOverSquares([&](Square square) { return diagram[square ^ FILE_H]; });
}
