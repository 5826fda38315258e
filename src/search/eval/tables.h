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

enum GamePhase : int { MIDDLEGAME, ENDGAME };
template <typename T>
using ByPhase = std::array<T, ENDGAME + 1>;

using SquareTable = ByColour<BySquare<Score>>;

// A middlegame and an endgame table, each with a half for either colour: the order in which a
// personality holds their values.
template <typename Entries>
struct PhaseTables {
    ByPhase<ByColour<Entries>> tables;

    constexpr PhaseScore operator()(Colour side, int entry) const {
        return {tables[MIDDLEGAME][side][entry], tables[ENDGAME][side][entry]};
    }
};

using PieceSquareTable = PhaseTables<BySquare<Score>>;
using RankTable = PhaseTables<ByRank<Score>>;

// Values laid out like a diagram: a8 first, h1 last.
using Diagram = BySquare<Score>;

constexpr SquareTable MakeSquareTable(const Diagram& diagram) {
    return {diagram, TableOverSquares([&](Square s) { return diagram[RelativeSquare(BLACK, s)]; })};
}

// The same values in both phases.
constexpr PieceSquareTable MakePieceSquareTable(const Diagram& diagram) {
    const SquareTable values = MakeSquareTable(diagram);
    return {{values, values}};
}

constexpr RankTable MakeRankTable(const ByRank<Score>& mg, const ByRank<Score>& eg) {
    RankTable table{};
    for (int rank = RANK_1; rank <= RANK_8; ++rank) {
        table.tables[MIDDLEGAME][WHITE][rank] = table.tables[MIDDLEGAME][BLACK][RANK_8 - rank] =
            mg[rank];
        table.tables[ENDGAME][WHITE][rank] = table.tables[ENDGAME][BLACK][RANK_8 - rank] = eg[rank];
    }
    return table;
}

constexpr Diagram SwapWings(const Diagram& diagram) {
    return TableOverSquares([&](Square square) { return diagram[square ^ FILE_H]; });
}
