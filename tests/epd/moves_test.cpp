/*
 * Checks the kit's move generator, the playing of moves and the judgement of legal positions,
 * using positions given as text. Counts to a fixed depth test the generator as a whole, while the
 * move lists also pin down the order in which moves come out.
 */
#include <gtest/gtest.h>

#include "epd/kit/attacks.h"
#include "epd/kit/fatal.h"
#include "epd/kit/generate.h"
#include "epd/kit/legality.h"
#include "epd/kit_support.h"

namespace {

// The texts keep the generator's order and are not sorted, so a change of order fails the test
// even when the moves are the same.
std::string MoveTexts(const std::string& position) {
    std::string texts;
    for (const EPDMove& move : EPDGenerateLegal(KitPosition(position))) {
        texts += (texts.empty() ? "" : " ") + EPDSANEncode(move);
    }
    return texts;
}

}  // namespace

TEST(KitMoves, EnumerationGivesTheKnownCounts) {
    // Depth 0 counts the position itself, hence 1. The later positions bring in castling, en
    // passant and promotion, which three plies from the initial position cannot reach.
    const struct {
        std::string position;
        int depth;
        std::int64_t count;
    } cases[] = {
        {INITIAL, 0, 1},
        {INITIAL, 3, 8902},
        {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -", 3, 97862},
        {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -", 4, 43238},
        {"r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq -", 3, 9467},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EPDEnumerateDepth(KitPosition(c.position), c.depth), c.count) << c.position;
    }
}

TEST(KitMoves, ComeInAFixedOrder) {
    EXPECT_EQ(KitPosition(INITIAL), EPDInitialPosition());
    // The men are taken from a1 upwards, so the knights come before the pawns.
    EXPECT_EQ(MoveTexts(INITIAL),
              "Nc3 Na3 Nh3 Nf3 a3 a4 b3 b4 c3 c4 d3 d4 e3 e4 f3 f4 g3 g4 h3 h4");
    // The last two moves fill the places of the illegal Ka2 and Kb2.
    EXPECT_EQ(MoveTexts("n7/1P6/8/8/7k/8/7r/K7 w - -"),
              "Kb1 bxa8=Q bxa8=R b8=N b8=B b8=R b8=Q bxa8=N bxa8=B");
    // Pawns on their last rank, which no legal position has, are left where they are.
    EXPECT_EQ(MoveTexts("P3k3/8/8/8/8/8/8/p3K2p w - -"), "Kf1 Ke2 Kd1 Kf2 Kd2");
}

TEST(KitMoves, AreFoundWhateverTheirFlags) {
    const EPDPosition position = KitPosition(CROWDED);
    const EPDMoveList moves = EPDGenerateLegal(position);
    const EPDMove promotion = EPDSANDecode(position, "g8=Q+").value();
    // A move without flags is still found by its other fields, and EPDExecuteUpdate must reach the
    // same position as the complete move does.
    EPDMove bare = promotion;
    bare.flags = {};
    EXPECT_EQ(*EPDFindMove(moves, bare), promotion);
    EXPECT_EQ(EPDExecuteUpdate(position, bare), EPDExecute(position, promotion));

    // The captured man does count: g8 is empty, so a move that claims a knight there matches
    // nothing, and executing it ends the program.
    bare.captured = {EPDColor::Black, EPDKind::Knight};
    EXPECT_EQ(EPDFindMove(moves, bare), nullptr);
    EXPECT_EXIT((void)EPDExecuteUpdate(position, bare), testing::ExitedWithCode(1),
                "^EPD Fatal error: EPDExecuteUpdate: can't find move\\.\n$");
}

TEST(KitFatal, RunningOutOfMemoryEndsTheProgramInTheKitsWords) {
    EXPECT_EQ(EPDGuardMemory([] { return 3; }), 3);
    // The death test runs this in a child process, so the exit does not stop the other tests; the
    // pattern is matched against its error output.
    EXPECT_EXIT(EPDGuardMemory([] { throw std::bad_alloc(); }), testing::ExitedWithCode(1),
                "^EPD Fatal error: EPDMemoryGrab\\.\n$");
}

TEST(KitMoves, KeepRightsAndCountersUpToDate) {
    const std::string start = "r3k2r/8/8/8/8/8/4P3/R3K2R w KQkq - hmvc 7; fmvn 20;";
    // Rxa8+ costs both sides their queenside right, as one rook leaves a1 and the other is taken
    // on a8: KQkq becomes Kk. Castling on both sides adds two to the clock, 7 to 9, and Black's
    // move raises the move number to 21.
    const std::pair<const char*, const char*> cases[] = {
        {"e4", "r3k2r/8/8/8/4P3/8/8/R3K2R b KQkq e3 hmvc 0; fmvn 20;"},
        {"Rxa8+", "R3k2r/8/8/8/8/8/4P3/4K2R b Kk - hmvc 0; fmvn 20;"},
        {"O-O O-O-O", "2kr3r/8/8/8/8/8/4P3/R4RK1 w - - hmvc 9; fmvn 21;"},
    };
    for (const auto& [moves, result] : cases) {
        EXPECT_EQ(KitGame(start, moves).position, KitPosition(result)) << moves;
    }
}

TEST(KitLegality, JudgesMenRightsAndChecks) {
    // Many cases differ by one detail from a neighbour. A third knight needs a missing pawn, so it
    // is refused beside eight pawns and accepted beside seven; three knights and three bishops
    // need two missing. An en passant square needs the right side to move, the pawn in front of it
    // and an empty square behind it.
    const std::pair<const char*, bool> cases[] = {
        {"4k3/8/8/8/8/P7/PPPPPPPP/4K3 w - -", false},
        {"4k3/8/8/8/8/8/PPPPPPPP/NNN1K3 w - -", false},
        {"4k3/8/8/8/8/8/PPPPPPP1/NNN1K3 w - -", true},
        {"nnn1kbbb/ppppppp1/8/8/8/8/8/4K3 w - -", false},
        {"nnn1kbbb/pppppp2/8/8/8/8/8/4K3 w - -", true},
        {"4k3/8/8/8/8/8/8/K3K3 w - -", false},
        {"8/8/8/8/8/8/8/4K3 w - -", false},
        {"4k3/8/8/8/8/8/8/p3K3 w - -", false},
        {"P3k3/8/8/8/8/8/8/4K3 w - -", false},
        {"4k3/8/8/8/8/8/8/R3K3 w K -", false},
        {"r2k4/8/8/8/8/8/8/4K3 w q -", false},
        {"4k3/8/8/4p3/8/8/8/4K3 w - e6", true},
        {"4k3/4n3/8/4p3/8/8/8/4K3 w - e6", false},
        {"4k3/8/8/8/4P3/8/8/4K3 w - e3", false},
        {"4k3/8/8/8/4P3/8/8/4K3 b - e3", true},
        {"4k3/8/8/8/4P3/8/8/4K3 b - a1", false},
        {"4k3/8/5N2/8/8/8/8/K3R3 w - -", false},
        {"4k3/8/5N2/8/8/8/8/K3R3 b - -", true},
    };
    for (const auto& [position, legal] : cases) {
        EXPECT_EQ(EPDIsLegal(KitPosition(position)), legal) << position;
    }
    // Of two kings of one colour, the one on the higher square counts.
    EXPECT_TRUE(EPDActiveInCheck(KitPosition("4k3/8/8/8/8/8/8/K3K2r w - -")));
}
