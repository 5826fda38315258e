// The men on the board, held in several redundant forms so that every question about them is cheap.
#pragma once

#include <cstdint>

#include "common/bitboard.h"
#include "common/types.h"

// The coarse worth of a man, for questions such as "is this an endgame?".
constexpr ByType<int> piece_units = {0, 1, 3, 3, 5, 9, 99};

struct Position {
    // Where a table has an entry for each type of man, entry 0 sums the others up.
    static constexpr int TOTAL = 0;

    ByColour<ByType<Bitboard>> bitboards;
    HashKey hash_key;       // men, castling rights and e.p. square, but not the side to move
    HashKey pawn_hash_key;  // the pawns alone
    BySquare<Man> board;
    ByColour<ByType<int>> piece_count;  // the total is in piece units, without pawns and king
    Score material;                     // from White's view
    int TotalAllPieces;                 // every man, kings and pawns included

    Bitboard occupied() const { return men(WHITE) | men(BLACK); }
    Bitboard men(Colour side) const { return bitboards[side][TOTAL]; }
    Bitboard men(Colour side, PieceType type) const { return bitboards[side][type]; }
    Bitboard men(PieceType type) const { return men(WHITE, type) | men(BLACK, type); }
    Bitboard diagonal_sliders(Colour side) const { return men(side, BISHOP) | men(side, QUEEN); }
    Bitboard straight_sliders(Colour side) const { return men(side, ROOK) | men(side, QUEEN); }
    Square king_square(Colour side) const { return LsbIndex(men(side, KING)); }

    int count(Colour side, PieceType type) const { return piece_count[side][type]; }
    int units(Colour side) const { return piece_count[side][TOTAL]; }
    int minors(Colour side) const { return count(side, KNIGHT) + count(side, BISHOP); }
    int majors(Colour side) const { return count(side, ROOK) + 2 * count(side, QUEEN); }
    Score material_for(Colour side) const { return ColourSign(side) * material; }

    bool operator==(const Position&) const = default;
};

// No pawn can ever pass over a1.
constexpr Square NO_ENPASSANT = A1;

// What the men alone do not tell about a position. Each ply has its own, so none is ever restored.
struct PlyStatus {
    std::int16_t enpassant;   // the square passed over, and only if a pawn stands ready to capture
    std::int16_t reversible;  // plies since the last capture or pawn move
    ByColour<std::int16_t> castle;  // CastlingRight bits, or -p after castling at ply p of a search

    bool may_castle(Colour side, CastlingRight wing) const {
        return castle[side] > 0 && (castle[side] & wing) != 0;
    }

    bool operator==(const PlyStatus&) const = default;
};

// After this many reversible plies the game is drawn.
constexpr int FIFTY_MOVES = 100;

// The count of reversible plies stops here, however long a game goes on.
constexpr int MAX_REVERSIBLE = 9999;
