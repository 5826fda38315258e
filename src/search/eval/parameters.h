// Everything that a personality can tune, in centipawns unless a comment says otherwise. The raw
// piece values are in board/material.h, and search/eval/terms.h numbers them all. A PhaseScore
// reads {middlegame, endgame}.
//
// No value lies beyond MAX_WEIGHT or outside the range noted beside it, so no sum overflows; the
// table keeps them there. Whoever changes a value calls ParametersChanged.
#pragma once

#include "search/eval/tables.h"

constexpr int MAX_WEIGHT = 10000;
constexpr int MAX_PRUNE_DEPTH = 8;
constexpr int FULL_SKILL = 100;

// Weights for four classes of squares, from the edge of the board to its middle.
using MobilityWeights = std::array<Score, 4>;

// King safety knows this many grades of a shelter's defects, and of the attackers' closeness.
constexpr int SAFETY_GRADES = 16;
using BySafetyGrade = std::array<int, SAFETY_GRADES>;

// The search, in plies. Any of them may be negative, or large: the search can take whatever depth
// they make, and a reduction below zero extends.

inline int check_extension = 1;
inline int null_move_reduction = 3;
inline int lmr_min_distance = 1;  // the least depth that a reduction leaves
inline int lmr_reduction = 1;
inline int prune_depth = 5;  // futile moves are skipped below it; at most MAX_PRUNE_DEPTH
// In centipawns, by the remaining depth.
inline std::array<Score, MAX_PRUNE_DEPTH> prune_margin = {0, 125, 125, 300, 300, 400, 400, 500};

// Style

inline Score bad_trade = 90;  // personality files hold it, but no term reads it
inline PhaseScore wtm_bonus = {5, 8};
inline Score draw_score_setting = 1;  // what a draw is worth to the engine
inline int skill = FULL_SKILL;  // the percentage of a score that is not noise; 0 to FULL_SKILL

// Pawns

inline PhaseScore pawn_duo = {4, 8};
inline PhaseScore pawn_isolated = {12, 18};
inline PhaseScore pawn_weak = {16, 24};
inline PhaseScore doubled_pawn = {5, 6};
inline PhaseScore hidden_passed_pawn = {0, 40};
inline PhaseScore connected_passed_pawn = {1, 3};  // times a weight that grows with the rank
inline PhaseScore outside_passed_pawn = {20, 60};
inline Score pawn_can_promote = 525;
inline RankTable passed_pawn =
    MakeRankTable({0, 0, 0, 20, 80, 120, 200, 0}, {0, 2, 2, 24, 95, 140, 234, 0});
inline RankTable blockading_passed_pawn =
    MakeRankTable({0, 0, 0, 10, 40, 60, 100, 0}, {0, 0, 0, 10, 40, 60, 100, 0});

// Pieces

inline MobilityWeights knight_mobility = {1, 2, 3, 4};
inline MobilityWeights bishop_mobility = {1, 2, 3, 4};
inline MobilityWeights rook_mobility = {1, 2, 3, 4};  // steps along rook_mobility_curve
inline PhaseScore bishop_pair = {30, 30};
inline PhaseScore bishop_wing_pawns = {18, 36};
inline Score bishop_trapped = 174;
inline PhaseScore rook_open_file = {40, 20};
inline PhaseScore rook_half_open_file = {10, 10};
inline PhaseScore rook_on_7th = {20, 40};
inline PhaseScore rook_behind_passed_pawn = {10, 36};
inline Score rook_trapped = 60;

// Kings

// In grades of closeness.
inline ByDistance<int> knight_king_tropism = {0, 3, 3, 2, 1, 0, 0, 0};
inline ByDistance<int> bishop_king_tropism = {0, 2, 2, 1, 0, 0, 0, 0};
inline ByDistance<int> rook_king_tropism = {0, 4, 3, 2, 1, 1, 1, 1};
inline ByDistance<int> queen_king_tropism = {0, 6, 5, 4, 3, 2, 2, 2};
// In grades of defects.
inline ByFile<int> king_safe_open_file = {6, 5, 4, 4, 4, 4, 5, 6};
inline ByFile<int> king_safe_half_open_file = {4, 4, 3, 3, 3, 3, 4, 4};
// The percentage by which each grade raises the danger.
inline BySafetyGrade king_safety_pawn_shield = {0,  7,  14, 21, 28, 35, 42, 49,
                                                56, 63, 70, 77, 84, 91, 98, 105};
inline BySafetyGrade king_safety_tropism = {0,  1,  2,  3,  4,   5,   11,  20,
                                            32, 47, 65, 86, 110, 137, 167, 200};
inline Score king_safety_trojan_threat = 600;
inline Score king_king_tropism = 10;  // for each step that the mating king comes closer

// Development

inline Score development_thematic = 12;
inline Score development_losing_castle = 20;
inline Score development_not_castled = 20;

// Squares

// clang-format off
inline PieceSquareTable pawn_pst = MakePieceSquareTable({
      0,   0,   0,   0,   0,   0,   0,   0,
     70,  70,  70,  70,  70,  70,  70,  70,
     10,  10,  10,  30,  30,  10,  10,  10,
      6,   6,   6,  16,  16,   6,   6,   6,
      3,   3,   3,  13,  13,   3,   3,   3,
      1,   1,   1,  10,  10,   1,   1,   1,
      0,   0,   0, -12, -12,   0,   0,   0,
      0,   0,   0,   0,   0,   0,   0,   0,
});

inline PieceSquareTable knight_pst = MakePieceSquareTable({
    -29, -19, -19,  -9,  -9, -19, -19, -29,
      1,  12,  18,  22,  22,  18,  12,   1,
      1,  14,  23,  27,  27,  23,  14,   1,
      1,  14,  23,  28,  28,  23,  14,   1,
      1,  12,  21,  24,  24,  21,  12,   1,
      1,   2,  19,  17,  17,  19,   2,   1,
      1,   2,   2,   2,   2,   2,   2,   1,
    -19, -19, -19, -19, -19, -19, -19, -19,
});

inline SquareTable knight_outpost = MakeSquareTable({
      0,   0,   0,   0,   0,   0,   0,   0,
      0,   0,   0,   0,   0,   0,   0,   0,
      0,   1,   4,   4,   4,   4,   1,   0,
      0,   2,   6,   8,   8,   6,   2,   0,
      0,   1,   4,   4,   4,   4,   1,   0,
      0,   0,   0,   0,   0,   0,   0,   0,
      0,   0,   0,   0,   0,   0,   0,   0,
      0,   0,   0,   0,   0,   0,   0,   0,
});

inline PieceSquareTable bishop_pst = MakePieceSquareTable({
      0,   0,   2,   4,   4,   2,   0,   0,
      0,   8,   6,   8,   8,   6,   8,   0,
      2,   6,  12,  10,  10,  12,   6,   2,
      4,   8,  10,  16,  16,  10,   8,   4,
      4,   8,  10,  16,  16,  10,   8,   4,
      2,   6,  12,  10,  10,  12,   6,   2,
      0,   8,   6,   8,   8,   6,   8,   0,
    -10, -10,  -8,  -6,  -6,  -8, -10, -10,
});

inline PieceSquareTable queen_pst = MakePieceSquareTable({
      0,   0,   0,   0,   0,   0,   0,   0,
      0,   0,   4,   4,   4,   4,   0,   0,
      0,   4,   4,   6,   6,   4,   4,   0,
      0,   4,   6,   8,   8,   6,   4,   0,
      0,   4,   6,   8,   8,   6,   4,   0,
      0,   4,   4,   6,   6,   4,   4,   0,
      0,   0,   4,   4,   4,   4,   0,   0,
      0,   0,   0,   0,   0,   0,   0,   0,
});

// The king's place in the endgame, with pawns on both wings or on one.
inline SquareTable king_pst_normal = MakeSquareTable({
    -40, -40, -40, -40, -40, -40, -40, -40,
    -40, -10, -10, -10, -10, -10, -10, -40,
    -40, -10,  60,  60,  60,  60, -10, -40,
    -40, -10,  60,  60,  60,  60, -10, -40,
    -40, -10,  40,  40,  40,  40, -10, -40,
    -40, -10,  20,  20,  20,  20, -10, -40,
    -40, -10, -10, -10, -10, -10, -10, -40,
    -40, -40, -40, -40, -40, -40, -40, -40,
});

constexpr Diagram KING_WITH_KINGSIDE_PAWNS = {
    -60, -40, -20, -20, -20, -20, -20, -20,
    -60, -40, -20,  20,  40,  40,  40,  40,
    -60, -40, -20,  20,  60,  60,  60,  40,
    -60, -40, -20,  20,  60,  60,  60,  40,
    -60, -40, -20,  20,  40,  40,  40,  40,
    -60, -40, -20,  20,  20,  20,  20,  20,
    -60, -40, -20,   0,   0,   0,   0,   0,
    -60, -40, -20, -20, -20, -20, -20, -20,
};
// clang-format on
inline SquareTable king_pst_kside_pawns = MakeSquareTable(KING_WITH_KINGSIDE_PAWNS);
inline SquareTable king_pst_qside_pawns = MakeSquareTable(SwapWings(KING_WITH_KINGSIDE_PAWNS));
