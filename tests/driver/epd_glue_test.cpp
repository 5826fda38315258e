// The meeting point of the kit and the engine.
#include <gtest/gtest.h>

#include "board/legality.h"
#include "board/notation.h"
#include "driver/commands/epd_glue.h"
#include "epd/kit_support.h"
#include "support/positions.h"

TEST(EPDGlue, PositionsAndMovesPassBothWaysInRandomGames) {
    int positions = 0;
    ForEachRandomPosition(20, [&] {
        // The kit's position is made in two ways, straight from the engine's data and by parsing
        // the engine's FEN, and both must give the same text.
        const EPDPosition kit = EPDGlueFromEngine();
        ASSERT_EQ(EPDPositionText(kit), EPDPositionText(KitPosition(CurrentFen()))) << CurrentFen();
        const EPDMoveList legal_moves = EPDGenerateLegal(kit);
        for (const Move move : LegalMoves(root_block, GAME_PLY, wtm)) {
            // Each legal move of the engine is looked up in the list that the kit generates by
            // itself, so the two move generators check each other. The search has to succeed
            // before the SAN of both sides can be compared.
            const EPDMove* found = EPDFindMove(legal_moves, EPDGlueMoveFromEngine(kit, move));
            ASSERT_TRUE(found) << CurrentFen() << " " << MoveToSan(root_block, move, GAME_PLY, wtm);
            EXPECT_EQ(EPDSANEncode(*found), MoveToSan(root_block, move, GAME_PLY, wtm));
        }
        // Copies, because the call below writes over these same globals. What it writes must equal
        // what was there, down to the status of the ply.
        const Position before = root_block.position;
        const PlyStatus status = root_block.status[GAME_PLY];
        const Colour side = wtm;
        const int number = move_number;
        EPDGlueToEngine(kit);
        ASSERT_EQ(root_block.position, before) << CurrentFen();
        ASSERT_EQ(root_block.status[GAME_PLY], status) << CurrentFen();
        ASSERT_EQ(wtm, side);
        ASSERT_EQ(move_number, number);
        ++positions;
    });
    // Guards against a walk that visits hardly any positions and so passes without testing much.
    EXPECT_GT(positions, 1000);
}

TEST(EPDGlue, CountersSaturateAndAnEnPassantSquareWithoutACaptureIsDropped) {
    SetUpPosition(INITIAL);
    // Black's pawn on e4 can take on f3, so the square is kept. In the next position no black pawn
    // stands beside e4, and e3 is dropped.
    EPDPosition kit = KitPosition("rnbqkbnr/pppp1ppp/8/8/4pP2/8/PPPPP1PP/RNBQKBNR b KQkq f3");
    EPDGlueToEngine(kit);
    EXPECT_EQ(root_block.status[GAME_PLY].enpassant, F3);
    kit = KitPosition("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b Kq e3");
    // Set in the structure directly; both counters lie beyond what the engine holds and must stop
    // at its maximum.
    kit.halfmove_clock = 30000;
    kit.fullmove_number = 30000;
    EPDGlueToEngine(kit);
    EXPECT_EQ(root_block.status[GAME_PLY].enpassant, NO_ENPASSANT);
    EXPECT_EQ(root_block.status[GAME_PLY].reversible, MAX_REVERSIBLE);
    EXPECT_EQ(move_number, MAX_MOVE_NUMBER);
    EXPECT_EQ(wtm, BLACK);
    EXPECT_EQ(root_block.status[GAME_PLY].castle[WHITE], KING_SIDE);
    EXPECT_EQ(root_block.status[GAME_PLY].castle[BLACK], QUEEN_SIDE);
    EXPECT_EQ(EPDPositionText(EPDGlueFromEngine()),
              "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b Kq -");
}

TEST(EPDGlue, MateScoresBecomeEvenForTheWinnerAndOddForTheLoser) {
    // A winner's odd score and a loser's even one both go up by one: 32703 becomes 32704 and
    // -32704 becomes -32703. Scores of the right parity stay. -32702 is even and stays too, so it
    // lies just outside the mate range, like the ordinary scores 0 and -45.
    const std::pair<Score, int> cases[] = {{32702, 32702},   {32703, 32704},   {32766, 32766},
                                           {-32702, -32702}, {-32704, -32703}, {-32765, -32765},
                                           {0, 0},           {-45, -45}};
    for (const auto& [score, ce] : cases) EXPECT_EQ(EPDGlueScoreToCE(score), ce) << score;
}
