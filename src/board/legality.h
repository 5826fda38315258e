// Can this move be played here? A quick answer for the search, and exact ones for everybody else.
#pragma once

#include <vector>

#include "board/castling.h"
#include "board/make_move.h"
#include "common/search_block.h"

// For a move that was generated in another position, such as a killer: tests only what can differ
// between the two. The move may still leave the king in check.
template <Colour Us>
bool MoveIsPseudoLegal(const SearchBlock& block, int ply, Move move) {
    const Position& position = block.position;
    const Square from = move.from();
    const Square to = move.to();
    if (!move.piece() || position.board[from] != ManOf(Us, move.piece())) return false;

    // A move that captures nothing finds an empty square.
    const bool finds_its_victim =
        position.board[to] == ManOf(Opponent(Us), move.captured()) && move.captured() != KING;
    const bool way_is_clear = !(obstructed[from][to] & position.occupied());
    switch (move.piece()) {
        case PAWN: {
            // Killers outlive a change of sides, so this may be a move of the other colour's pawn.
            const int advance = ColourSign(Us) * (to - from);
            if (advance <= 0) return false;
            if (advance == 8 || advance == 16)
                return !move.captured() && finds_its_victim && way_is_clear;
            if (!move.captured()) return false;
            if (position.board[to] != NO_MAN) return finds_its_victim;
            return move.captured() == PAWN && to == block.status[ply].enpassant &&
                   position.board[to - Forward(Us)] == ManOf(Opponent(Us), PAWN);
        }
        case KNIGHT: return finds_its_victim;
        case KING:
            if (!move.is_castling()) return finds_its_victim;
            return CanCastle(position, block.status[ply], Us, CastlingWing(move));
        default: return finds_its_victim && way_is_clear;
    }
}

// Whether the move just made at this ply has left the mover's own king attacked. Unless the king
// moved or was in check, no pawn, knight or king of the other side can attack it now, since none of
// them did before the move and none of them has moved.
template <Colour Us>
[[gnu::always_inline]] inline bool KingLeftInCheck(const Position& position, Move move,
                                                   bool was_in_check) {
    if (move.piece() == KING || was_in_check) return InCheck(position, Us);
    return SliderAttackers(position, position.king_square(Us), Opponent(Us), position.occupied()) !=
           0;
}

// Whether a legal move that was just made attacks the other king. A king gives no check: it cannot
// stand next to the other.
template <Colour Us>
[[gnu::always_inline]] inline bool GivesCheck(const Position& position) {
    const Square king = position.king_square(Opponent(Us));
    return (LeaperAttackers(position, king, Us) |
            SliderAttackers(position, king, Us, position.occupied())) != 0;
}

// Plays a pseudo-legal move at the scratch ply, asks a question about the block and takes the move
// back. The status of the position after the move is that of SCRATCH_PLY + 1.
template <typename Question>
auto AfterMove(SearchBlock& block, int ply, Colour side, Move move, Question question) {
    block.status[SCRATCH_PLY] = block.status[ply];
    MakeMove(block, SCRATCH_PLY, move, side);
    const auto answer = question();
    UnmakeMove(block, SCRATCH_PLY, move, side);
    return answer;
}

// These use the block's scratch plies and leave its position as it was.
bool LeavesKingSafe(SearchBlock& block, int ply, Colour side, Move move);
bool MoveIsLegal(SearchBlock& block, int ply, Colour side, Move move);
std::vector<Move> LegalMoves(SearchBlock& block, int ply, Colour side);  // in generation order
