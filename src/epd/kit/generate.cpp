/*
 * Generates the legal moves of a position and marks each with what its SAN needs. Pseudo-legal
 * moves come first; those that leave the mover's king attacked are then dropped, and only the
 * remaining ones are compared for disambiguation and tried for check, mate and stalemate. Each
 * trial plays the move into a new position, so the given one stays unchanged. The same steps serve
 * to play a move given from outside and to count move sequences.
 */
#include "epd/kit/generate.h"

#include <algorithm>

#include "epd/kit/attacks.h"
#include "epd/kit/fatal.h"

namespace {

EPDMove MoveOnBoard(const EPDPosition& position, EPDSquare from, EPDSquare to,
                    EPDSpecial special = EPDSpecial::None) {
    // The captured man is read from the target square, so an en passant move does not name the
    // pawn it removes.
    return {from, to, position.board[from], position.board[to], special};
}

void AddPawnMove(EPDMove move, EPDMoveList& moves) {
    using enum EPDKind;
    // Ranks are counted from the mover's side, so a black pawn reaching rank 1 is on its eighth
    // and yields four moves, one for each promotion.
    if (EPDRankSeenBy(move.moving.color, move.to_square) != 8) return moves.push_back(move);
    for (const EPDKind kind : {Knight, Bishop, Rook, Queen}) {
        move.promotion = kind;
        moves.push_back(move);
    }
}

// A pawn on its last rank, which no legal position has, stays where it is.
void AddPawnMoves(const EPDPosition& position, EPDSquare from, EPDMoveList& moves) {
    const EPDMan pawn = position.board[from];
    const EPDDirection forward{0, pawn.color == EPDColor::White ? 1 : -1};
    const EPDSquare ahead = EPDStep(from, forward);
    if (ahead != EPD_NO_SQUARE && position.board[ahead] == EPD_VACANT) {
        AddPawnMove(MoveOnBoard(position, from, ahead), moves);
        const EPDSquare two_ahead = EPDStep(ahead, forward);
        // The rank test must come first: for a pawn one step from promotion two_ahead is
        // EPD_NO_SQUARE, which must not index the board.
        if (EPDRankSeenBy(pawn.color, from) == 2 && position.board[two_ahead] == EPD_VACANT) {
            moves.push_back(MoveOnBoard(position, from, two_ahead));
        }
    }

    bool en_passant = false;
    for (const EPDDirection direction : EPDDirections(pawn)) {
        const EPDSquare to = EPDStep(from, direction);
        if (to == EPD_NO_SQUARE) continue;
        // A vacant square has the colour of neither side, so a pawn does not move diagonally onto
        // one here.
        if (position.board[to].color == EPDOtherColor(pawn.color)) {
            AddPawnMove(MoveOnBoard(position, from, to), moves);
        }
        en_passant |= to == position.ep_square;
    }
    // Added after the loop, so that en passant follows the pawn's ordinary captures.
    if (en_passant) {
        moves.push_back(MoveOnBoard(position, from, position.ep_square, EPDSpecial::EnPassant));
    }
}

void AddPieceMoves(const EPDPosition& position, EPDSquare from, EPDMoveList& moves) {
    const EPDMan piece = position.board[from];
    for (const EPDDirection direction : EPDDirections(piece)) {
        for (EPDSquare to = EPDStep(from, direction); to != EPD_NO_SQUARE;
             to = EPDStep(to, direction)) {
            const EPDMan target = position.board[to];
            if (target.color != piece.color) moves.push_back(MoveOnBoard(position, from, to));
            // The first man met ends the line, whether it was captured or is the piece's own; a
            // knight or king stops after one step in any case.
            if (target != EPD_VACANT || !EPDSlides(piece.kind)) break;
        }
    }
}

// The men on the home squares are not looked at, so a position may hold a castling right only
// while that king and rook stand there.
bool CanCastle(const EPDPosition& position, const EPDCastling& castling) {
    if (castling.color != position.active_color || !(position.castling & castling.right))
        return false;
    const auto [west, east] = std::minmax(castling.king_from, castling.rook_from);
    for (EPDSquare between = west + 1; between < east; ++between) {
        if (position.board[between] != EPD_VACANT) return false;
    }
    // The king may not start on, cross or reach an attacked square; rook_to is the one it crosses.
    // On the queen's side b1 must be vacant but may be attacked, since only the rook passes it.
    for (const EPDSquare square : {castling.king_from, castling.rook_to(), castling.king_to}) {
        if (EPDSquareAttacked(position, EPDOtherColor(castling.color), square)) return false;
    }
    return true;
}

void AddCastlings(const EPDPosition& position, EPDMoveList& moves) {
    for (const EPDCastling& castling : EPD_CASTLINGS) {
        if (!CanCastle(position, castling)) continue;
        moves.push_back(
            MoveOnBoard(position, castling.king_from, castling.king_to, EPDSpecial::Castling));
    }
}

// The pseudo-legal moves: they may leave the mover's king attacked.
EPDMoveList EPDGeneratePL(const EPDPosition& position) {
    EPDMoveList moves;
    for (EPDSquare from = 0; from < EPD_SQUARES; ++from) {
        const EPDMan man = position.board[from];
        if (man.color != position.active_color) continue;
        if (man.kind == EPDKind::Pawn) {
            AddPawnMoves(position, from, moves);
        } else {
            AddPieceMoves(position, from, moves);
        }
        if (man.kind == EPDKind::King) AddCastlings(position, moves);
    }
    return moves;
}

bool ExposesKing(const EPDPosition& position, const EPDMove& move) {
    // Playing the move passes the turn, so the mover's king is now the passive one.
    return EPDPassiveInCheck(EPDExecute(position, move));
}

// Each illegal move gives its place to the last move of the list.
void EPDCompactMoves(const EPDPosition& position, EPDMoveList& moves) {
    for (std::size_t i = 0; i < moves.size();) {
        if (ExposesKing(position, moves[i])) {
            // The index stays put, because the move brought in is still untested: if A of A, B, C
            // is illegal, the list becomes C, B and C is tried next.
            moves[i] = moves.back();
            moves.pop_back();
        } else {
            ++i;
        }
    }
}

// The file if that tells the move from its rivals, else the rank, else both.
void EPDMarkDisambiguation(EPDMove& move, const EPDMoveList& moves) {
    // Pawn moves need no such marks here and keep their flags as they are.
    if (move.moving.kind == EPDKind::Pawn) return;
    bool rival = false, on_file = false, on_rank = false;
    for (const EPDMove& other : moves) {
        // Rivals are men of the same kind and colour that reach the same square. The list must
        // already be free of illegal moves, or a pinned man would count as one.
        if (other.moving != move.moving || other.to_square != move.to_square) continue;
        if (other.from_square == move.from_square) continue;
        rival = true;
        on_file |= EPDFileOf(other.from_square) == EPDFileOf(move.from_square);
        on_rank |= EPDRankOf(other.from_square) == EPDRankOf(move.from_square);
    }
    // Knights on b1 and f3 that can both reach d2 share neither file nor rank, so the file is
    // enough: Nbd2. Rooks on a1 and a5 going to a3 share the file, so the rank alone is marked:
    // R1a3. Rivals on both the file and the rank set both flags.
    move.flags.san_file = rival && (on_rank || !on_file);
    move.flags.san_rank = on_file;
}

void EPDMarkMates(EPDMove& move, const EPDPosition& after) {
    const EPDMoveList replies = EPDGeneratePL(after);
    // True as well when there are no replies at all. The search stops at the first legal reply,
    // and check then decides between mate and stalemate.
    const bool stuck = std::all_of(replies.begin(), replies.end(),
                                   [&](const EPDMove& reply) { return ExposesKing(after, reply); });
    move.flags.check = EPDActiveInCheck(after);
    move.flags.mate = stuck && move.flags.check;
    move.flags.stalemate = stuck && !move.flags.check;
}

}  // namespace

EPDMoveList EPDGenerateLegal(const EPDPosition& position) {
    EPDMoveList moves = EPDGeneratePL(position);
    EPDCompactMoves(position, moves);
    for (EPDMove& move : moves) {
        // Marking in place is harmless to later moves, since the comparison reads only men and
        // squares, not flags.
        EPDMarkDisambiguation(move, moves);
        EPDMarkMates(move, EPDExecute(position, move));
    }
    return moves;
}

bool EPDMoveEqual(const EPDMove& a, const EPDMove& b) {
    // The flags are left out, so a move built without them still matches its marked twin in the
    // legal list.
    return a.from_square == b.from_square && a.to_square == b.to_square && a.moving == b.moving &&
           a.captured == b.captured && a.special == b.special && a.promotion == b.promotion;
}

const EPDMove* EPDFindMove(const EPDMoveList& moves, const EPDMove& move) {
    const auto found = std::find_if(moves.begin(), moves.end(), [&](const EPDMove& legal) {
        return EPDMoveEqual(legal, move);
    });
    // The pointer leads into the caller's list and lasts only as long as that list stays
    // unchanged.
    return found == moves.end() ? nullptr : &*found;
}

EPDPosition EPDExecuteUpdate(const EPDPosition& position, const EPDMove& move) {
    const EPDMoveList moves = EPDGenerateLegal(position);
    const EPDMove* legal = EPDFindMove(moves, move);
    // A move outside the legal list ends the program, so callers must be sure of it beforehand.
    if (!legal) EPDFatal("EPDExecuteUpdate: can't find move");
    return EPDExecute(position, *legal);
}

std::int64_t EPDEnumerateDepth(const EPDPosition& position, int depth) {
    // The depth must not be negative, as only zero ends the recursion. From the initial position,
    // depth 1 adds 1 for each of 16 pawn and 4 knight moves, giving 20.
    if (depth == 0) return 1;
    std::int64_t count = 0;
    for (const EPDMove& move : EPDGeneratePL(position)) {
        const EPDPosition after = EPDExecute(position, move);
        // Testing the king after the move spares the marking of EPDGenerateLegal, which would
        // generate the replies to every move just to set flags.
        if (!EPDPassiveInCheck(after)) count += EPDEnumerateDepth(after, depth - 1);
    }
    return count;
}
