// Move text, typed or read from a game: whatever it names must be one of the legal moves.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "board/legality.h"
#include "board/notation.h"
#include "board/pgn.h"
#include "board/setup.h"
#include "common/game.h"
#include "fuzz_support.h"

namespace {

// Rich in castling, e.p. captures, promotions and moves that two men of a kind can make.
constexpr std::array<std::string_view, 4> POSITIONS = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "r3k2r/1pp2pp1/8/p2pPp1p/P2P3P/2N2N2/1PP2PP1/R3K2R w KQkq f6 0 1",
    "n1n1k3/PPP4P/8/8/8/8/p4ppp/3K1N1N b - - 0 1",
    "4k3/8/8/3Q1Q2/8/3Q1Q2/8/4K2R w K - 0 1",
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    PrepareBoard();
    if (size == 0) return 0;
    if (!LoadFen(root_block, POSITIONS[data[0] % POSITIONS.size()])) std::abort();
    const std::string_view text = AsText(data + 1, size - 1);
    const auto legal = LegalMoves(root_block, GAME_PLY, wtm);
    const auto is_legal = [&](Move move) {
        return !move || std::find(legal.begin(), legal.end(), move) != legal.end();
    };
    if (!is_legal(SanToMove(root_block, text, GAME_PLY, wtm, OnError::Silent))) std::abort();
    if (!is_legal(SanToMove(legal, text, wtm))) std::abort();
    if (!is_legal(PgnTokenToMove(root_block, text, wtm))) std::abort();
    return 0;
}
