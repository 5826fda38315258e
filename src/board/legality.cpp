/*
 * Tests legality by trial: each candidate is played at the scratch ply, the mover's king is
 * examined, and the move is taken back.
 */
#include "board/legality.h"

#include "board/generate.h"

bool LeavesKingSafe(SearchBlock& block, int ply, Colour side, Move move) {
    return AfterMove(block, ply, side, move, [&] { return !InCheck(block.position, side); });
}

bool MoveIsLegal(SearchBlock& block, int ply, Colour side, Move move) {
    std::array<Move, MAX_MOVES> moves;
    Move* const end = GenPseudoLegalMoves(block, ply, side, moves.data());
    // The lookup must come first, since only a move generated here may be handed to MakeMove.
    return std::find(moves.data(), end, move) != end && LeavesKingSafe(block, ply, side, move);
}

std::vector<Move> LegalMoves(SearchBlock& block, int ply, Colour side) {
    std::array<Move, MAX_MOVES> list;
    std::vector<Move> moves(list.data(), GenPseudoLegalMoves(block, ply, side, list.data()));
    std::erase_if(moves, [&](Move move) { return !LeavesKingSafe(block, ply, side, move); });
    return moves;
}
