// The kit and the engine number the squares alike, a1 = 0 to h8 = 63, so squares pass unchanged.
#include <algorithm>

#include "board/attacks.h"
#include "board/setup.h"
#include "common/game.h"
#include "common/scoped_value.h"
#include "driver/commands/epd_glue.h"
#include "search/iterate.h"

namespace {

EPDColor KitColor(Colour side) {
    return side == WHITE ? EPDColor::White : EPDColor::Black;
}

Colour EngineColour(EPDColor color) {
    return color == EPDColor::White ? WHITE : BLACK;
}

// The kit counts its kinds from the pawn as 0, while PieceType has EMPTY at 0, so a knight is 2
// here and 1 there. NO_MAN must be caught first: it would come out as a black man of kind -1.
EPDMan KitMan(Man man) {
    if (man == NO_MAN) return EPD_VACANT;
    return {KitColor(ColourOf(man)), static_cast<EPDKind>(TypeOf(man) - PAWN)};
}

// Reverses KitMan: kind 1 becomes KNIGHT again, and ManOf makes it +2 for White or -2 for Black.
Man EngineMan(EPDMan man) {
    if (man == EPD_VACANT) return NO_MAN;
    return ManOf(EngineColour(man.color),
                 static_cast<PieceType>(static_cast<int>(man.kind) + PAWN));
}

// Both directions of the conversion read this table, so they agree on which kit bit belongs to
// which wing.
struct CastlingBits {
    Colour side;
    int king_side, queen_side;  // the kit's bits
};
constexpr CastlingBits CASTLING_BITS[] = {
    {WHITE, EPD_WHITE_KING_SIDE, EPD_WHITE_QUEEN_SIDE},
    {BLACK, EPD_BLACK_KING_SIDE, EPD_BLACK_QUEEN_SIDE},
};

// The engine keeps an e.p. square only where a pawn of the side to move can capture.
Square EngineEnPassant(const FenPosition& fen, EPDSquare square) {
    if (square == EPD_NO_SQUARE) return NO_ENPASSANT;
    // The squares from which a pawn can capture on this one are those that an enemy pawn standing
    // on it would attack. For White to move and e6, a black pawn's attacks give d5 and f5.
    for (const Square from : SquaresOf(pawn_attacks[Opponent(fen.side)][square])) {
        if (fen.board[from] == ManOf(fen.side, PAWN)) return static_cast<Square>(square);
    }
    return NO_ENPASSANT;
}

}  // namespace

EPDPosition EPDGlueFromEngine() {
    EPDPosition position;
    for (Square square = A1; square <= H8; ++square) {
        position.board[square] = KitMan(root_block.position.board[square]);
    }
    position.active_color = KitColor(wtm);
    // GAME_PLY holds the game's own status; ROOT_PLY gets a copy of it when a search starts.
    const PlyStatus& status = root_block.status[GAME_PLY];
    for (const auto& [side, king_side, queen_side] : CASTLING_BITS) {
        if (status.may_castle(side, KING_SIDE)) position.castling |= king_side;
        if (status.may_castle(side, QUEEN_SIDE)) position.castling |= queen_side;
    }
    position.ep_square = status.enpassant == NO_ENPASSANT ? EPD_NO_SQUARE : status.enpassant;
    position.halfmove_clock = status.reversible;
    position.fullmove_number = move_number;
    return position;
}

// Collects everything in a FenPosition before the engine's board is replaced, then resets what was
// remembered about the old position.
void EPDGlueToEngine(const EPDPosition& position) {
    FenPosition fen{};
    for (Square square = A1; square <= H8; ++square) {
        fen.board[square] = EngineMan(position.board[square]);
    }
    fen.side = EngineColour(position.active_color);
    for (const auto& [side, king_side, queen_side] : CASTLING_BITS) {
        fen.status.castle[side] =
            static_cast<std::int16_t>(((position.castling & king_side) ? KING_SIDE : 0) |
                                      ((position.castling & queen_side) ? QUEEN_SIDE : 0));
    }
    // This looks for a capturing pawn, so the board and the side must already be filled in.
    fen.status.enpassant = static_cast<std::int16_t>(EngineEnPassant(fen, position.ep_square));
    // Clamping comes before the narrowing to 16 bits, so a huge clock stops at MAX_REVERSIBLE
    // instead of wrapping, and a negative one becomes 0.
    fen.status.reversible =
        static_cast<std::int16_t>(std::clamp(position.halfmove_clock, 0, MAX_REVERSIBLE));
    SetupPosition(root_block, fen);
    wtm = fen.side;
    move_number = std::clamp(position.fullmove_number, 1, MAX_MOVE_NUMBER);
    root_block.killers = {};
    moves_out_of_book = 0;
    previous_search_value = 0;
    ForgetPrediction();
    game_over = false;
    RefreshDisplayPosition();
}

// The position must be the one before the move, because the moving and the captured man are read
// from its squares.
EPDMove EPDGlueMoveFromEngine(const EPDPosition& position, Move move) {
    EPDMove kit{.from_square = move.from(), .to_square = move.to()};
    kit.moving = position.board[kit.from_square];
    kit.captured = position.board[kit.to_square];
    // An ordinary king step changes the square number by 1, 7, 8 or 9, so a change of 2, as from
    // e1 = 4 to g1 = 6, can only be castling.
    if (kit.moving.kind == EPDKind::King && std::abs(kit.to_square - kit.from_square) == 2) {
        kit.special = EPDSpecial::Castling;
    } else if (kit.moving.kind == EPDKind::Pawn && kit.to_square == position.ep_square) {
        // The captured pawn stands beside the target square, so the captured man stays vacant for
        // this move.
        kit.special = EPDSpecial::EnPassant;
    }
    if (move.promote()) kit.promotion = static_cast<EPDKind>(move.promote() - PAWN);
    return kit;
}

// Gives mate scores the parity of exact mates: even for a win, like MATE_IN_ONE = 32766, and odd
// for a loss, like MATED_NOW = -32767. So 32765 becomes 32766 and -32766 becomes -32765, while
// scores from -32702 to 32702 pass unchanged.
int EPDGlueScoreToCE(Score score) {
    // Test suites mark mates within 33 moves.
    constexpr Score CE_MATE_BOUND = MATE - 66;
    if (score > CE_MATE_BOUND) return score + (score & 1);
    if (score < -CE_MATE_BOUND) return score | 1;
    return score;
}

Score EPDGlueSearch() {
    // The search begins at ROOT_PLY, so the game's castling rights, e.p. square and reversible
    // count must be there first.
    root_block.status[ROOT_PLY] = root_block.status[GAME_PLY];
    Score value = 0;
    {
        // Busy, so that toolkit commands typed meanwhile wait, and the end of the input waits for
        // the search.
        const ScopedValue busy(thinking, true);
        value = IterativeDeepening(wtm);
    }
    last_pv = root_block.pv[0];
    last_value = value;
    return value;
}
