/*
 * Drives the engine's own game state, the root block with its move number and side to move, from
 * FEN and SAN text. Every function but OutputOf works on this shared state, so SetUpPosition comes
 * first; ForEachRandomPosition calls it itself and replaces the current game.
 */
#include "support/positions.h"

#include <gtest/gtest.h>

#include <random>

#include "board/fen.h"
#include "board/legality.h"
#include "board/notation.h"
#include "board/setup.h"
#include "common/text.h"
#include "search/eval/evaluate.h"
#include "search/eval/pawn_hash.h"

namespace {

// Besides the usual array, positions that are rich in castling, e.p. captures and promotions.
constexpr std::array<std::string_view, 4> STARTS = {
    STANDARD_FEN,
    "r3k2r/1pp2pp1/8/p2pp2p/P2PP2P/8/1PP2PP1/R3K2R w KQkq -",
    "4k3/pppppppp/8/1P1P1P1P/8/8/r7/1R2K3 b - -",
    "n1n1k3/PPP4P/8/8/8/8/p4ppp/3K1N1N w - -",
};

}  // namespace

void SetUpPosition(std::string_view fen) {
    // The static makes the comma list run once, on the first call.
    [[maybe_unused]] static const bool built = (InitMagicAttackTables(), InitEvaluation(),
                                                ResizePawnHashTable(pawn_hash_table_size), true);
    ASSERT_TRUE(LoadFen(root_block, fen)) << fen;
    move_number = 1;
}

Move MoveNamed(std::string_view text) {
    const Move move = SanToMove(root_block, text, GAME_PLY, wtm, OnError::Silent);
    if (!move) throw std::invalid_argument(std::string(text) + " is no move in " + CurrentFen());
    return move;
}

void PlayMoves(std::string_view moves) {
    // Each name is looked up after the moves before it have been played.
    for (const std::string& text : TokenizeLine(moves, " ")) PlayGameMove(MoveNamed(text));
}

std::string CurrentFen() {
    return FormatFen({root_block.position.board, root_block.status[GAME_PLY], wtm});
}

void ForEachRandomPosition(int games, const std::function<void()>& visit) {
    // A fixed seed with plain remainders gives the same games everywhere, while the library's
    // distributions may differ.
    std::mt19937 random(1);
    for (int game = 0; game < games && !testing::Test::HasFailure(); ++game) {
        SetUpPosition(STARTS[game % STARTS.size()]);
        for (int ply = 0; ply < 200; ++ply) {
            SCOPED_TRACE(CurrentFen());
            // The visit comes before the test for moves, so mates and stalemates are visited too.
            visit();
            const auto moves = LegalMoves(root_block, GAME_PLY, wtm);
            if (moves.empty()) break;
            MakeGameMove(root_block, moves[random() % moves.size()], wtm);
            PassTurn();
        }
    }
}

std::string OutputOf(const std::function<void()>& function) {
    // GoogleTest allows one capture at a time, so the function must not call OutputOf itself.
    testing::internal::CaptureStdout();
    function();
    return testing::internal::GetCapturedStdout();
}
