/*
 * Runs moves and positions through their text forms and back. Everything works on the global
 * root_block and wtm, so a test first sets up a position, and Read and Written then interpret
 * moves in whatever stands there. The FEN tests load a string and read the board back with
 * CurrentFen, and the last test damages the board by hand to see the difference reported.
 */
#include <gmock/gmock.h>

#include "board/diagram.h"
#include "board/fen.h"
#include "board/legality.h"
#include "board/notation.h"
#include "board/setup.h"
#include "board/validate.h"
#include "support/positions.h"

using testing::HasSubstr;

namespace {

Move Read(std::string_view text) {
    return SanToMove(root_block, text, GAME_PLY, wtm, OnError::Silent);
}

std::string Written(Move move) {
    return MoveToSan(root_block, move, GAME_PLY, wtm);
}

}  // namespace

TEST(Notation, EveryLegalMoveSurvivesEveryForm) {
    ForEachRandomPosition(40, [] {
        const auto legal = LegalMoves(root_block, GAME_PLY, wtm);
        for (const Move move : legal) {
            // The short form comes last, so output_long is false again when the loop ends. Both
            // overloads of SanToMove have to agree, the one that takes the position and the one
            // that takes a list of legal moves.
            for (const bool long_form : {true, false}) {
                output_long = long_form;
                EXPECT_EQ(Read(Written(move)), move) << Written(move);
                EXPECT_EQ(SanToMove(legal, Written(move), wtm), move) << Written(move);
            }
            const auto squares = SquareName(move.from()) + SquareName(move.to());
            // promote() is an index into the string: 2 gives n, 5 gives q. A move that does not
            // promote has 0 and gets a trailing blank, which the reader must ignore.
            EXPECT_EQ(Read(squares + " pnbrq"[move.promote()]), move) << squares;
        }
    });
}

TEST(Notation, ReadsForgivinglyAndWritesTheShortestForm) {
    // Knights on b1, b5 and d1, the bishop and the b2 pawn can all take on c3. The knight on b1
    // shares its file with one knight and its rank with the other, so only the full square tells
    // it apart. Nd4 is legal but gives no check, so the + makes it unreadable.
    SetUpPosition("k7/4P3/1P6/1N6/1B6/2p4P/1P6/1N1NK2R w K -");
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"b1c3", "Nb1xc3"}, {"N5c3", "N5xc3"},  {"nd1c3", "Ndxc3"}, {"nd1-c3", "null"},
        {"bxc3", "bxc3"},   {"bbc3", "Bxc3"},   {"e8q", "e8=Q+"},   {"e7e8=N", "e8=N"},
        {"0-0", "O-O"},     {"Nc7+!?", "Nc7+"}, {"h3-h4", "null"},  {"e8", "null"},
        {"e7e8", "null"},   {"Nd4+", "null"},   {"Nc3", "null"},    {"hello", "null"},
        {"e8=", "null"},    {"#", "null"},      {"h3h4q", "null"},
    };
    for (const auto& [text, san] : cases) EXPECT_EQ(Written(Read(text)), san) << text;

    const auto complaint = [](std::string_view text) {
        return OutputOf([&] { SanToMove(root_block, text, GAME_PLY, wtm, OnError::Report); });
    };
    EXPECT_EQ(complaint("Nc3!"), "Illegal move (ambiguous): Nc3\n");
    EXPECT_EQ(complaint("e7e8"), "Illegal move: e7e8\n");

    SetUpPosition("k7/8/1K6/8/8/8/8/2Q5 w - -");
    EXPECT_EQ(Written(Read("Qc8")), "Qc8#");
    // Entries of a move list can be struck out as NO_MOVE. Such an entry must match no text, and
    // the moves after it must still be found.
    const Move struck_out_and_one[] = {NO_MOVE, MoveNamed("Qc8")};
    EXPECT_EQ(SanToMove(struck_out_and_one, "a1a1", WHITE), NO_MOVE);
    EXPECT_EQ(SanToMove(struck_out_and_one, "c1c8", WHITE), struck_out_and_one[1]);
}

TEST(Fen, IsNormalised) {
    // Short ranks are filled up, empty ones become 8, a repeated castling letter counts once and
    // the move counters are dropped. An en passant square stays only if a pawn can capture there:
    // e3 is kept when Black, to move, has a pawn on d4.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"4k/5ppp/////PPP/3K/ w", "4k3/5ppp/8/8/8/8/PPP5/3K4 w - -"},
        {"4k3/8/8/8/4P3/8/8/4K2R b KK e3 17 40", "4k3/8/8/8/4P3/8/8/4K2R b K -"},
        // A double step of the side to move gives it no capture.
        {"4k3/8/8/8/3pP3/8/8/4K3 w - e3", "4k3/8/8/8/3pP3/8/8/4K3 w - -"},
        {"4k3/8/8/3pP3/8/8/8/4K3 b - d6", "4k3/8/8/3pP3/8/8/8/4K3 b - -"},
        {"4k3/8/8/8/3pP3/8/8/4K3 b - e3", "4k3/8/8/8/3pP3/8/8/4K3 b - e3"},
    };
    for (const auto& [given, kept] : cases) {
        SetUpPosition(given);
        EXPECT_EQ(CurrentFen(), kept);
    }
    EXPECT_THAT(BoardDiagram(root_block.position), HasSubstr("    4  |   | . |   |<P>|-P-| . |"));
}

TEST(Fen, ABadOneIsReportedAndGivesTheUsualArray) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"4k4/8/8/8/8/8/8/4K3 w", "more than 8 squares"},
        {"4k3/8/8/8/8/8/8/4K3", "side to move is bad"},
        {"4k3/8/8/8/8/8/8/4K3 w x", "castling status is bad"},
        {"4k3/8/8/8/8/8/8/4K2R w Kq", "does not match"},
        {"4k3/8/8/8/8/8/8/3K3R w K", "does not match"},
        {"4k3/8/8/8/8/8/8/4K3 w - e9", "enpassant status is bad."},
        {"4k3/8/8/8/4P3/8/8/4K3 b - e4", "3rd/6th rank"},
        {"4k3/8/8/3pP3/8/8/8/4K3 w - e6", "3rd/6th rank"},
        {"4k3/8/8/8/3pP3/4N3/8/4K3 b - e3", "3rd/6th rank"},
        {"8/8/8/8/8/8/8/4K3 w", "no black king"},
        {"4k3/8/8/8/8/8/8/K3K3 w", "too many white kings"},
        {"4k3/8/8/8/8/8/8/p3K3 w", "black pawns on first/eighth"},
        {"4k3/8/8/8/8/NNN5/PPPPPPPP/4K3 w", "too many white knights"},
        {"K7/8/8/8/8/8/8/k6R w", "side not on move is in check"},
    };
    for (const auto& [fen, reason] : cases) {
        // The position before each load differs from the usual array, so finding STANDARD_FEN
        // afterwards shows that the failed load put it there.
        SetUpPosition("4k3/8/8/8/8/8/8/4K3 b");
        const std::string report = OutputOf([&] { EXPECT_FALSE(LoadFen(root_block, fen)); });
        EXPECT_THAT(report, HasSubstr(reason));
        const std::string placement(fen.substr(0, fen.find(' ')));
        EXPECT_THAT(report, HasSubstr("bad string = \"" + placement + "\"\n"));
        EXPECT_EQ(CurrentFen(), STANDARD_FEN);
    }
}

TEST(Consistency, NamesWhatDisagrees) {
    SetUpPosition(STANDARD_FEN);
    EXPECT_TRUE(CheckPositionConsistency(root_block, GAME_PLY, NO_MOVE, "test"));
    // Only the board array changes; the rest of the position still has the pawn. E2 is square 12,
    // counted from a1 as 0: one full rank of 8 plus 4. The position stays inconsistent, so later
    // code has to set up its own.
    root_block.position.board[E2] = NO_MAN;
    const std::string report = OutputOf(
        [] { EXPECT_FALSE(CheckPositionConsistency(root_block, GAME_PLY, NO_MOVE, "test")); });
    EXPECT_THAT(report, HasSubstr("board[12]=0, should be 1"));
    EXPECT_THAT(report, HasSubstr("called from test, ply=0"));
}
