// A FEN, typed or from a file: it is refused, or it gives a position whose legal moves all survive
// the trip to SAN and back, and whose FEN reads back as itself.
#include <cstdlib>

#include "board/fen.h"
#include "board/legality.h"
#include "board/notation.h"
#include "board/setup.h"
#include "common/game.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    PrepareBoard();
    const std::string_view text = AsText(data, size);
    if (const auto fen = ParseFen(text)) {
        const std::string written = FormatFen(*fen);
        const auto again = ParseFen(written);
        if (!again || FormatFen(*again) != written) std::abort();
    }
    if (!LoadFen(root_block, text)) return 0;
    for (const Move move : LegalMoves(root_block, GAME_PLY, wtm)) {
        const std::string san = MoveToSan(root_block, move, GAME_PLY, wtm);
        if (SanToMove(root_block, san, GAME_PLY, wtm, OnError::Silent) != move) std::abort();
    }
    return 0;
}
