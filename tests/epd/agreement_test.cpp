// The kit against the engine's board library, which here serves as an independent referee.
#include <gtest/gtest.h>

#include <map>

#include "board/legality.h"
#include "board/notation.h"
#include "driver/tools/perft.h"
#include "epd/kit_support.h"
#include "support/positions.h"

namespace {

std::string Coordinates(EPDSquare from, EPDSquare to, char promotion) {
    return EPDSquareName(from) + EPDSquareName(to) + promotion;
}

// The engine's legal moves and their SAN, by their squares.
std::map<std::string, std::string> EngineMoves() {
    std::map<std::string, std::string> moves;
    for (const Move move : LegalMoves(root_block, GAME_PLY, wtm)) {
        const char promotion = move.promote() ? EPDLowerCase(piece_letters[move.promote()]) : ' ';
        moves[Coordinates(move.from(), move.to(), promotion)] =
            MoveToSan(root_block, move, GAME_PLY, wtm);
    }
    return moves;
}

std::map<std::string, std::string> KitMoves(const EPDMoveList& legal_moves) {
    std::map<std::string, std::string> moves;
    for (const EPDMove& move : legal_moves) {
        const char promotion =
            move.is_promotion() ? EPDLowerCase(EPDPieceLetter(move.promotion)) : ' ';
        moves[Coordinates(move.from_square, move.to_square, promotion)] = EPDSANEncode(move);
    }
    return moves;
}

}  // namespace

// Reading every text back and counting the moves two plies deep take longer, so only some
// positions have them.
TEST(KitAgreement, MovesSanAndCountsAreTheEnginesInRandomGames) {
    int positions = 0;
    ForEachRandomPosition(30, [&] {
        const EPDPosition position = KitPosition(CurrentFen());
        const EPDMoveList legal_moves = EPDGenerateLegal(position);
        const auto engine_moves = EngineMoves();
        ASSERT_EQ(KitMoves(legal_moves), engine_moves);
        if (positions % 4 == 0) {
            for (const auto& [squares, san] : engine_moves) {
                const auto move = EPDSANDecode(legal_moves, san);
                ASSERT_TRUE(move) << san;
                EXPECT_EQ(EPDSANEncode(*move), san);
            }
        }
        if (positions % 8 == 0) {
            ASSERT_EQ(EPDEnumerateDepth(position, 2), Perft(root_block, 2, wtm));
        }
        ++positions;
    });
    EXPECT_GT(positions, 2000);
}
