// Playing a move and taking it back. Neither tests anything: the move must be pseudo-legal, and
// moves are taken back in the reverse order of their making.
#pragma once

#include "board/castling.h"
#include "board/keys.h"
#include "board/material.h"
#include "common/search_block.h"

namespace make_detail {

// The square of the man that a move captures.
template <Colour Us>
Square VictimSquare(Move move, const PlyStatus& before) {
    const bool en_passant = move.to() == before.enpassant && move.captured() == PAWN;
    return en_passant ? move.to() - Forward(Us) : move.to();
}

template <Colour Us>
bool IsCastling(Move move) {
    return move == CastlingMove(Us, KING_SIDE) || move == CastlingMove(Us, QUEEN_SIDE);
}

// Called when a man leaves or is taken from a square.
template <Colour Side>
void UpdateCastlingRights(Position& position, PlyStatus& status, Square square) {
    constexpr Bitboard homes = SquareMask(KingHome(Side)) | SquareMask(RookHome(Side, KING_SIDE)) |
                               SquareMask(RookHome(Side, QUEEN_SIDE));
    if (status.castle[Side] <= 0 || !Contains(homes, square)) return;
    const int lost = status.castle[Side] & RightsTiedTo(Side, square);
    status.castle[Side] ^= lost;
    position.hash_key ^= zobrist_castle[Side][lost];
}

template <Colour Them>
[[gnu::always_inline]] inline void Capture(Position& position, PlyStatus& status, PieceType victim,
                                           Square square) {
    const HashKey key = zobrist_piece_square[Them][victim][square];
    RemoveMan(position, Them, victim, square);
    position.hash_key ^= key;
    position.pawn_hash_key ^= victim == PAWN ? key : 0;
    status.reversible = 0;
    UpdateCastlingRights<Them>(position, status, square);
}

template <Colour Us>
[[gnu::always_inline]] inline void FinishPawnMove(Position& position, PlyStatus& status,
                                                  Move move) {
    const auto& keys = zobrist_piece_square[Us];
    const Square to = move.to();
    position.pawn_hash_key ^= keys[PAWN][move.from()] ^ keys[PAWN][to];
    status.reversible = 0;
    if (move.promote()) [[unlikely]] {
        RemoveMan(position, Us, PAWN, to);
        AddMan(position, Us, move.promote(), to);
        position.hash_key ^= keys[move.promote()][to];  // a pawn on the last rank has no key
    } else if (const Square passed = to - Forward(Us);
               (pawn_attacks[Us][passed] & position.men(Opponent(Us), PAWN)) &&
               passed - Forward(Us) == move.from()) {
        status.enpassant = passed;
        position.hash_key ^= zobrist_enpassant[passed];
    }
}

template <Colour Us>
void FinishCastling(Position& position, CastlingRight wing) {
    const Square from = RookHome(Us, wing);
    const Square to = CastledRookSquare(Us, wing);
    MoveMan(position, Us, ROOK, from, to);
    position.hash_key ^= zobrist_piece_square[Us][ROOK][from] ^ zobrist_piece_square[Us][ROOK][to];
}

}  // namespace make_detail

// Plays the move at this ply and fills in the status of the next.
template <Colour Us>
[[gnu::always_inline]] inline void MakeMove(SearchBlock& block, int ply, Move move) {
    using namespace make_detail;
    Position& position = block.position;
    block.rep_list[Us][block.rep_index[Us]++] = position.hash_key;
    block.save_hash_key[ply] = position.hash_key;
    block.save_pawn_hash_key[ply] = position.pawn_hash_key;

    const PlyStatus& before = block.status[ply];
    PlyStatus& after = block.status[ply + 1];
    after = before;
    after.enpassant = NO_ENPASSANT;
    ++after.reversible;

    const auto& keys = zobrist_piece_square[Us][move.piece()];
    position.hash_key ^= zobrist_enpassant[before.enpassant] ^ keys[move.from()] ^ keys[move.to()];
    if (move.captured()) {
        Capture<Opponent(Us)>(position, after, move.captured(), VictimSquare<Us>(move, before));
    }
    MoveMan(position, Us, move.piece(), move.from(), move.to());

    if (move.piece() == PAWN) {
        FinishPawnMove<Us>(position, after, move);
    } else if (after.castle[Us] > 0) {
        UpdateCastlingRights<Us>(position, after, move.from());
        if (IsCastling<Us>(move)) [[unlikely]] {
            FinishCastling<Us>(position, CastlingWing(move));
            after.castle[Us] = -ply;  // tells the evaluation that the rights were not just lost
        }
    }
}

template <Colour Us>
[[gnu::always_inline]] inline void UnmakeMove(SearchBlock& block, int ply, Move move) {
    using namespace make_detail;
    Position& position = block.position;
    --block.rep_index[Us];
    position.hash_key = block.save_hash_key[ply];
    position.pawn_hash_key = block.save_pawn_hash_key[ply];

    if (move.promote()) [[unlikely]] {
        RemoveMan(position, Us, move.promote(), move.to());
        AddMan(position, Us, PAWN, move.to());
    } else if (IsCastling<Us>(move)) [[unlikely]] {
        const CastlingRight wing = CastlingWing(move);
        MoveMan(position, Us, ROOK, CastledRookSquare(Us, wing), RookHome(Us, wing));
    }
    MoveMan(position, Us, move.piece(), move.to(), move.from());
    if (move.captured()) {
        AddMan(position, Opponent(Us), move.captured(), VictimSquare<Us>(move, block.status[ply]));
    }
}

// The same, for callers that know the side only at run time.
void MakeMove(SearchBlock& block, int ply, Move move, Colour side);
void UnmakeMove(SearchBlock& block, int ply, Move move, Colour side);

// Plays a move for good: the new position is that of the game ply and of the root ply.
void MakeGameMove(SearchBlock& block, Move move, Colour side);
