#include "board/make_move.h"

namespace {

// A game's share of a repetition list. The rest is left for the deepest search, and what is dropped
// lies further back than the fifty-move rule lets anyone look.
constexpr int MAX_GAME_KEYS = REPETITION_LIST_SIZE - MAXPLY;
static_assert(2 * MAX_GAME_KEYS > FIFTY_MOVES);

}  // namespace

void MakeMove(SearchBlock& block, int ply, Move move, Colour side) {
    side == WHITE ? MakeMove<WHITE>(block, ply, move) : MakeMove<BLACK>(block, ply, move);
}

void UnmakeMove(SearchBlock& block, int ply, Move move, Colour side) {
    side == WHITE ? UnmakeMove<WHITE>(block, ply, move) : UnmakeMove<BLACK>(block, ply, move);
}

void MakeGameMove(SearchBlock& block, Move move, Colour side) {
    MakeMove(block, GAME_PLY, move, side);
    PlyStatus& status = block.status[ROOT_PLY];
    status.reversible = std::min<int>(status.reversible, MAX_REVERSIBLE);
    block.status[GAME_PLY] = status;

    if (status.reversible == 0) {
        block.rep_index = {0, 0};  // no earlier position can come back
    } else if (block.rep_index[side] > MAX_GAME_KEYS) {
        std::shift_left(block.rep_list[side].begin(), block.rep_list[side].end(), 1);
        --block.rep_index[side];
    }
}
