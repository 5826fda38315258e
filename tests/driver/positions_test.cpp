#include "driver/commands/positions.h"

#include <gtest/gtest.h>

#include "board/fen.h"
#include "driver/interpreter.h"
#include "driver/tools/perft.h"
#include "support/positions.h"

TEST(BoardTransforms, MirrorTheEnPassantSquareAndDropTheCastlingRightsThatCannotStay) {
    const std::tuple<std::string_view, std::string_view, std::string_view> cases[] = {
        {"rnbqkbnr/ppp1pppp/8/8/3pP3/8/PPPP1PPP/RNBQKBNR b KQkq e3", "flip",
         "rnbqkbnr/pppp1ppp/8/3Pp3/8/8/PPP1PPPP/RNBQKBNR w KQkq e6"},
        {"rnbqkbnr/ppp1pppp/8/8/3pP3/8/PPPP1PPP/RNBQKBNR b KQkq e3", "flop",
         "rnbkqbnr/pppp1ppp/8/8/3Pp3/8/PPP1PPPP/RNBKQBNR b - d3"},
        {"r3k3/8/8/8/8/8/8/4K2R w Kq -", "flip", "4k2r/8/8/8/8/8/8/R3K3 b Qk -"},
        {"4k3/8/8/8/8/8/8/6K1 w - -", "flop", "3k4/8/8/8/8/8/8/1K6 w - -"},
    };
    for (const auto& [fen, transform, expected] : cases) {
        SetUpPosition(fen);
        ExecuteCommand(transform);
        EXPECT_EQ(CurrentFen(), expected) << transform << " " << fen;
    }
}

// Chess does not change in a mirror: without castling rights, every transform has as many
// continuations, e.p. captures included.
TEST(BoardTransforms, LeaveTheNumberOfLegalLinesAlone) {
    for (const std::string_view fen :
         {"rnbqkbnr/ppp1pppp/8/8/3pP3/8/PPPP1PPP/RNBQKBNR b - e3", "8/8/3k4/8/2pP4/8/8/4K2R b - d3",
          "r3k2r/1pp2pp1/8/p2pp2p/P2PP2P/8/1PP2PP1/R3K2R w - -"}) {
        SetUpPosition(fen);
        const NodeCount leaves = Perft(root_block, 4, wtm);
        for (const std::string_view transform : {"flip", "flip", "flop", "flop"}) {
            ExecuteCommand(transform);
            EXPECT_EQ(Perft(root_block, 4, wtm), leaves) << transform << " " << CurrentFen();
        }
    }
}
