#include "driver/commands/positions.h"

#include <gtest/gtest.h>

#include "board/fen.h"
#include "driver/interpreter.h"
#include "driver/tools/perft.h"
#include "support/positions.h"
#include "support/scratch_directory.h"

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

// A line is read 127 characters at a time, the rest of a longer one as a line of its own: the
// title, and the setboard line that follows it, are looked for in each piece.
TEST(LoadPosition, ALongLineIsReadInPieces) {
    constexpr std::string_view BACK_RANK_MATE = "6k1/5ppp/8/8/8/8/5PPP/R5K1 w - -";
    const auto padded = [](const std::string& text) {
        return text + std::string(127 - text.size(), 'x');
    };
    const std::pair<std::string, std::string_view> cases[] = {
        {padded("title abc ") + "setboard " + std::string(BACK_RANK_MATE) +
             "\nsetboard 8/8/8/8/8/8/8/K6k w - -\n",
         BACK_RANK_MATE},
        {padded("title ") + "abc\nsetboard " + std::string(BACK_RANK_MATE) + "\n", STANDARD_FEN},
    };
    const ScratchDirectory directory;
    for (const auto& [text, fen] : cases) {
        SetUpPosition(STANDARD_FEN);
        ExecuteCommand("load " + directory.Write("positions", text) + " abc");
        EXPECT_EQ(CurrentFen(), fen) << text;
    }
}
