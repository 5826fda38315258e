// A book file, asked for a move and for the opponent's expected reply in a few positions.
#include <array>

#include "board/setup.h"
#include "book/choice.h"
#include "book/open_books.h"
#include "common/game.h"
#include "fuzz_support.h"
#include "search/hooks.h"

namespace {

constexpr std::array<std::string_view, 3> POSITIONS = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1",
    "rnbqkb1r/pppppppp/5n2/8/3P4/8/PPP1PPPP/RNBQKBNR w KQkq - 1 2",
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    StartEngine();
    CloseBooks();
    WriteScratchFile("book.bin", AsText(data, size));
    ReopenBooks();
    for (const std::string_view fen : POSITIONS) {
        LoadFen(root_block, fen);
        // As the search leaves the root before it asks the book.
        root_block.status[ROOT_PLY] = root_block.status[GAME_PLY];
        root_block.curmv[GAME_PLY] = NO_MOVE;
        root_block.last[GAME_PLY] = root_block.last[ROOT_PLY] = root_block.move_list.data();
        ChooseBookMove(wtm, RootList::Build);
        BookReplyForPonder(root_block, GAME_PLY, wtm);
    }
    return 0;
}
