#include <gtest/gtest.h>

#include "common/scoped_value.h"
#include "search/eval/endgame.h"
#include "search/eval/kings.h"
#include "search/eval/material.h"
#include "search/eval/pawn_race.h"
#include "search/eval/pawns.h"
#include "support/positions.h"

namespace {

const Position& PositionOf(std::string_view fen) {
    SetUpPosition(fen);
    return root_block.position;
}

}  // namespace

// White's pawn terms, worked out by hand from the rules.
TEST(PawnStructure, ScoresEachPawnByItsRules) {
    struct Case {
        std::string_view fen;
        PhaseScore white;
        FileSet passed;
        std::string_view why;
    };
    const Case cases[] = {
        {"4k3/8/8/8/8/P7/P7/4K3 w",
         {1 - 2 * (12 + 6), 1 - 2 * (18 + 9)},
         0b1,
         "isolated on a half-open file, and so not doubled"},
        {"4k3/8/8/p7/P1p5/8/1P6/4K3 w",
         {3 - 16 - 16 - 8, 3 - 24 - 24},
         0,
         "two weak pawns, one of them on a half-open file"},
        {"4k3/8/3p4/8/2P5/1P6/8/4K3 w",
         {1 + 3 + 8, 1 + 3 + 16},
         0b10,
         "a passed pawn, and a candidate that it supports"},
        {"4k3/2p5/2P5/3P4/8/8/8/4K3 w",
         {10 + 16 - 16 - 8, 10 + 40 + 16 - 24},
         0,
         "a hidden passed pawn, that a weak pawn can free"},
    };
    for (const auto& [fen, white, passed, why] : cases) {
        PawnHashEntry entry{};
        EXPECT_EQ(ScorePawnStructure<WHITE>(PositionOf(fen), entry), white) << why;
        EXPECT_EQ(entry.passed[WHITE], passed) << why;
    }
}

// Shelters are graded past what king safety reads, which takes them as its worst grade.
TEST(PawnStructure, GradesShelterDefectsBeyondTheWorstThatCounts) {
    const Position& position = PositionOf("r2qk2r/8/8/8/8/5ppp/8/6K1 w");
    const PawnHashEntry entry = AnalysePawns(position);
    EXPECT_EQ(entry.shield_kside[WHITE], 3 * 3 + 3 + 4 + 4);  // stormed, and no pawns of its own
    EXPECT_EQ(entry.shield_efile[WHITE], 4 + 4 + 3 + 3);
    EXPECT_EQ(entry.shield_dfile[WHITE], 4 + 4 + 4);
    EXPECT_EQ(entry.shield_qside[WHITE], 6 + 5 + 4);
    EXPECT_EQ(entry.shield_kside[BLACK], (1 + 2) + (2 + 2) + (2 + 2));

    BuildKingSafetyTable();
    KingAttack attack(position, BLACK);
    ASSERT_TRUE(attack.dangerous);
    attack.tropism = 5;
    const PlyStatus status{};
    EXPECT_EQ(ScoreKings<WHITE>(position, status, entry, attack),
              (PhaseScore{-king_safety_table[15][5], -20}));
}

TEST(PawnRace, CountsTheMovesOfPawnsThatNoKingCatches) {
    struct Case {
        std::string_view fen;
        Score white_to_move, black_to_move;
    };
    const Case cases[] = {
        {"3k4/8/8/7P/8/8/8/K7 w", 525 + 50 - 10 * 3, 0},  // the king reaches the square in time
        {"k7/8/8/8/4K3/8/4P3/8 w", 525, 525},             // the king leads its pawn home
        {"k7/8/8/8/8/1K6/P7/8 w", 0, 0},                  // a rook pawn that is caught
        {"8/6k1/8/1p6/8/8/7P/7K w", -(525 + 50 - 10 * 4), -(525 + 50 - 10 * 4)},
    };
    for (const auto& [fen, white_to_move, black_to_move] : cases) {
        const Position& position = PositionOf(fen);
        const PawnHashEntry entry = AnalysePawns(position);
        EXPECT_EQ(ScorePawnRace(position, entry, WHITE), white_to_move) << fen;
        EXPECT_EQ(ScorePawnRace(position, entry, BLACK), black_to_move) << fen;
    }
}

TEST(Endgame, KnowsMaterialThatCannotWin) {
    struct Case {
        std::string_view fen;
        bool white_can_win;
    };
    const Case cases[] = {
        {"8/8/8/4k3/8/8/8/NN2K3 w", false},   // two knights only stalemate
        {"8/4p3/8/4k3/8/8/8/NN2K3 w", true},  // unless the king has a pawn to move
        {"8/8/1b6/4k3/8/8/8/R3K3 w", false},  // the exchange up, with the king in the middle
        {"4k3/8/1b6/8/8/8/8/R3K3 w", true},   // and at the edge
        {"k7/8/8/8/8/8/P7/2B1K3 w", false},   // the wrong bishop for the rook pawn
        {"k7/8/8/8/8/8/P7/1B2K3 w", true},    // the right one
        {"8/8/8/8/8/8/P6k/2B1K3 w", true},    // the king is too far from the corner
        {"8/8/8/8/k7/8/P7/1K6 b", false},     // nor can White's stop it reaching it
    };
    for (const auto& [fen, white_can_win] : cases) {
        EXPECT_EQ(SideCanWin(PositionOf(fen), WHITE, wtm), white_can_win) << fen;
    }
}

TEST(Endgame, DrivesTheBareKingToWhereItCanBeMated) {
    struct Case {
        std::string_view fen;
        Score bonus;
    };
    const Case cases[] = {
        {"k7/8/8/3K4/8/8/8/1R6 w", 200},       // three squares apart: the edge table's value
        {"k7/8/2K5/8/8/8/8/1R6 w", 200 + 10},  // each square nearer adds to it
        {"7k/8/8/8/8/8/8/2B1KN2 w", 99},       // the bishop's corner
        {"7k/8/8/8/8/8/8/1B2KN2 w", 30},       // the other corner's diagonal
    };
    for (const auto& [fen, bonus] : cases) {
        EXPECT_EQ(ScoreMatingNet(PositionOf(fen), WHITE), bonus) << fen;
    }
}

TEST(Material, ClampsTheImbalanceOfManyMajors) {
    const Position& position = PositionOf("k7/8/8/8/8/8/8/1QQQK3 w");
    EXPECT_EQ(ScoreMaterial(position, WHITE), (PhaseScore{3 * 1050 + 126 + 5, 3 * 1050 + 126 + 8}));
    EXPECT_EQ(ScoreMaterial(position, BLACK), (PhaseScore{3 * 1050 + 126 - 5, 3 * 1050 + 126 - 8}));
}

// A square that no enemy pawn can ever attack, for a piece whose table gives it 8.
TEST(Pieces, ValueOutpostsByTheirDefenceAndTheirChallengers) {
    struct Case {
        std::string_view fen;
        Score value;
    };
    const Case cases[] = {
        {"4k3/3p4/8/4N3/3P4/8/8/4K3 w", 0},              // a pawn may yet drive it off
        {"4k3/8/8/4N3/8/8/8/4K3 w", 8},                  // nothing defends it
        {"4k3/8/1n6/4N3/3P4/8/8/4K3 w", 8 + 8 / 2},      // a knight may be given for it
        {"4k3/8/8/4N3/3P4/8/8/b3K3 w", 8 + 8 / 2},       // a bishop of its colour
        {"4k3/8/8/4N3/3P4/8/8/1b2K3 w", 8 + 8 / 2 + 8},  // none of either
    };
    for (const auto& [fen, value] : cases) {
        EXPECT_EQ(pieces_detail::ScoreOutpost<WHITE>(PositionOf(fen), E5, 8), value) << fen;
    }
}

TEST(Pieces, PunishABishopWhoseWayBackIsShut) {
    KingAttack attack(PositionOf("4k3/B7/1p6/8/8/8/8/4K3 w"), WHITE);
    EXPECT_EQ(ScoreBishops<WHITE>(root_block.position, attack), InBothPhases(4 - 10 - 174));
    EXPECT_EQ(ScoreBishops<WHITE>(PositionOf("4k3/B7/8/2p5/8/8/8/4K3 w"), attack),
              InBothPhases(7 - 10));
}

// The rook's squares weigh by their files, the a- and h-file by the first weight and the d- and
// e-file by the last; its own square counts once.
TEST(Pieces, WeighTheSquaresOfARookByTheirFiles) {
    struct Case {
        Square rook;
        Bitboard moves;
        int weighted;
    };
    const Case cases[] = {
        {A1, FileMask(FILE_A) | RankMask(RANK_1), 8 + 10 + 100 + 1000 + 1000 + 100 + 10 + 1},
        {D4, SquareMask(D4) | SquareMask(D5) | SquareMask(C4) | SquareMask(H4),
         1000 + 1000 + 100 + 1},
        {G8, SquareMask(G8) | SquareMask(G1) | SquareMask(B8) | SquareMask(E8),
         10 + 10 + 10 + 1000},
    };
    {
        const ScopedValue weights(rook_mobility, {1, 10, 100, 1000});
        BuildMobilityTables();
        for (const auto& [rook, moves, weighted] : cases) {
            EXPECT_EQ(pieces_detail::RookMobility(rook, moves), weighted) << rook;
        }
    }
    BuildMobilityTables();
}

// The bishop's squares weigh by their rings, from the edge in.
TEST(Pieces, WeighTheSquaresOfABishopByTheirRings) {
    struct Case {
        Bitboard moves;
        int weighted;
    };
    const Case cases[] = {
        {0, 0},
        {SquareMask(A1) | SquareMask(B2) | SquareMask(C3) | SquareMask(D4) | SquareMask(H8),
         1 + 10 + 100 + 1000 + 1},
        {SquareMask(E5) | SquareMask(F6) | SquareMask(G7) | SquareMask(B6), 1000 + 100 + 10 + 10},
    };
    {
        const ScopedValue weights(bishop_mobility, {1, 10, 100, 1000});
        BuildMobilityTables();
        for (const auto& [moves, weighted] : cases) {
            EXPECT_EQ(pieces_detail::BishopMobility(moves), weighted) << moves;
        }
    }
    BuildMobilityTables();
}

// The knight's squares weigh by their rings, from the edge in; those that its own men take count
// for nothing.
TEST(Pieces, WeighTheSquaresOfAKnightByTheirRings) {
    struct Case {
        Square knight;
        Bitboard own;
        int weighted;
    };
    const Case cases[] = {
        {B1, 0, 1 + 100 + 10},                                            // a3, c3, d2
        {B1, SquareMask(D2) | SquareMask(B1) | SquareMask(H8), 1 + 100},  // d2 is taken
        {E4, SquareMask(D2) | SquareMask(G5), 4 * 100 + 2 * 10},          // c3 c5 d6 f6, f2 g3
    };
    {
        const ScopedValue weights(knight_mobility, {1, 10, 100, 1000});
        BuildMobilityTables();
        for (const auto& [knight, own, weighted] : cases) {
            EXPECT_EQ(pieces_detail::KnightMobility(knight, own), weighted) << knight;
        }
    }
    BuildMobilityTables();
}
