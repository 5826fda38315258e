/*
 * Lists captures, quiet moves, check evasions and quiet checks by turning sets of target squares
 * into moves. Pieces are followed from their origin to the targets; pawns are shifted as a whole
 * set, and each origin is worked out backwards from the target. Captures and quiet moves share out
 * the promotions, so that the two lists together hold each once, while evasions list all of them
 * in one go. Each helper writes at the pointer it is given and returns the new end, so the order
 * of calls is the order of moves. The list's size is not checked, so the caller must provide
 * enough room.
 */
#include "board/generate.h"

#include "board/attacks.h"
#include "board/castling.h"

namespace {

// Which moves a pawn that reaches the last rank stands for.
enum class Promote { ToQueen, ToLesser, ToAll };

// Tells the generator when it need not look for a victim.
enum class Targets { Empty, Any };

// A pawn's steps as differences of squares.
template <Colour Us>
struct PawnStep {
    static constexpr int SINGLE = Forward(Us);
    static constexpr int DOUBLE = 2 * Forward(Us);
    // The file part has the same sign for both sides: White's steps are 7, 8 and 9, Black's -9, -8
    // and -7.
    static constexpr int TOWARDS_A = Forward(Us) - 1;
    static constexpr int TOWARDS_H = Forward(Us) + 1;
};

template <Colour Us>
constexpr Bitboard LAST_RANK = RelativeRankMask(Us, RANK_8);

// Men are signed by colour, so the enemy's come out as positive piece types and an empty square as
// EMPTY. The square must not hold a man of Us, whose type would come out negative.
template <Colour Us>
PieceType VictimOn(const Position& position, Square square) {
    return static_cast<PieceType>(-ColourSign(Us) * position.board[square]);
}

// pieces limits who may move and targets where to. With Targets::Empty the victim is not looked
// up, so the targets must then hold no men.
template <Colour Us, PieceType Piece, Targets Kind>
Move* AddPieceMoves(const Position& position, Bitboard pieces, Bitboard targets, Move* list) {
    const Bitboard occupied = position.occupied();
    for (const Square from : MostAdvancedFirst<Us>(pieces & position.men(Us, Piece))) {
        for (const Square to :
             MostAdvancedFirst<Us>(PieceAttacks<Piece>(from, occupied) & targets)) {
            *list++ = {from, to, Piece, Kind == Targets::Any ? VictimOn<Us>(position, to) : EMPTY};
        }
    }
    return list;
}

// Knights, bishops, rooks and queens, in this order.
template <Colour Us, Targets Kind>
Move* AddOfficerMoves(const Position& position, Bitboard pieces, Bitboard targets, Move* list) {
    list = AddPieceMoves<Us, KNIGHT, Kind>(position, pieces, targets, list);
    list = AddPieceMoves<Us, BISHOP, Kind>(position, pieces, targets, list);
    list = AddPieceMoves<Us, ROOK, Kind>(position, pieces, targets, list);
    return AddPieceMoves<Us, QUEEN, Kind>(position, pieces, targets, list);
}

// The queen comes first when she is wanted, then rook, bishop and knight.
template <Promote Choice>
Move* AddPromotions(Square from, Square to, PieceType victim, Move* list) {
    if (Choice != Promote::ToLesser) *list++ = {from, to, PAWN, victim, QUEEN};
    if (Choice != Promote::ToQueen) {
        for (const PieceType piece : {ROOK, BISHOP, KNIGHT})
            *list++ = {from, to, PAWN, victim, piece};
    }
    return list;
}

// The pawn moves that reach the targets by one kind of step.
template <Colour Us, int Step, Promote Choice>
Move* AddPawnMoves(const Position& position, Bitboard targets, Move* list) {
    const auto victim = [&](Square to) {
        if (Step == PawnStep<Us>::SINGLE || Step == PawnStep<Us>::DOUBLE) return EMPTY;
        // A capturing step is given only enemy men and the e.p. square as targets, so an empty
        // square here means en passant and is raised to PAWN. Any other victim is at least a pawn
        // already.
        return std::max(VictimOn<Us>(position, to), PAWN);  // the e.p. square is empty
    };
    for (const Square to : MostAdvancedFirst<Us>(targets & LAST_RANK<Us>)) {
        // The origin is right only because the targets were made by shifting pawns by this same
        // step: a capture on d5 (35) with step 7 comes from e4 (28).
        list = AddPromotions<Choice>(to - Step, to, victim(to), list);
    }
    for (const Square to : MostAdvancedFirst<Us>(targets & ~LAST_RANK<Us>)) {
        *list++ = {to - Step, to, PAWN, victim(to)};
    }
    return list;
}

// Double steps, then single steps.
template <Colour Us, Promote Choice>
Move* AddPawnPushes(const Position& position, Bitboard pawns, Bitboard targets, Move* list) {
    const Bitboard empty = ~position.occupied();
    const Bitboard singles = ShiftForward(Us, pawns) & empty;
    // A pawn that can step to its third rank, and finds the next square empty too, came from its
    // home rank. The targets are applied only afterwards: if e4 must be blocked, the way over e3
    // still has to count although e3 is no target.
    const Bitboard doubles = ShiftForward(Us, singles & RelativeRankMask(Us, RANK_3)) & empty;
    list = AddPawnMoves<Us, PawnStep<Us>::DOUBLE, Choice>(position, doubles & targets, list);
    return AddPawnMoves<Us, PawnStep<Us>::SINGLE, Choice>(position, singles & targets, list);
}

template <Colour Us, Promote Choice>
Move* AddPawnCaptures(const Position& position, Bitboard pawns, Bitboard targets, Move* list) {
    const Bitboard ahead = ShiftForward(Us, pawns);
    const Bitboard towards_a = ShiftTowardsA(ahead) & targets;
    const Bitboard towards_h = ShiftTowardsH(ahead) & targets;
    list = AddPawnMoves<Us, PawnStep<Us>::TOWARDS_A, Choice>(position, towards_a, list);
    return AddPawnMoves<Us, PawnStep<Us>::TOWARDS_H, Choice>(position, towards_h, list);
}

Bitboard EnPassantMask(const PlyStatus& status) {
    // Clearing the bit of NO_ENPASSANT leaves an empty set when there is no e.p. square, instead
    // of a false target.
    return SquareMask(status.enpassant) & ~SquareMask(NO_ENPASSANT);
}

// The king is lifted off the board first, or it would hide the squares behind it from a slider.
template <Colour Us>
Bitboard SafeKingSteps(const Position& position) {
    const Square king = position.king_square(Us);
    const Bitboard occupied = position.occupied() ^ SquareMask(king);
    Bitboard safe = 0;
    // Squares with enemy men stay in, so a capture by the king is tested too: a protected man is
    // attacked by his own side and drops out.
    for (const Square to : SquaresOf(king_attacks[king] & ~position.men(Us))) {
        safe |= Attackers(position, to, Opponent(Us), occupied) ? 0 : SquareMask(to);
    }
    return safe;
}

// The e.p. square, if capturing there ends the check. Two squares change hands besides the
// capturer's, so the board is asked instead of a rule.
template <Colour Us>
Bitboard EnPassantEvasion(const Position& position, const PlyStatus& status) {
    const Bitboard target = EnPassantMask(status);
    if (!target) return 0;
    const Bitboard victim = ShiftForward(Opponent(Us), target);
    // The captured pawn goes and the target is filled. The capturer still stands on its old square
    // here, which is enough because GenEvasionMoves leaves out pinned pawns.
    const Bitboard occupied = position.occupied() ^ victim ^ target;
    // Attackers reads the men from the unchanged position, where the captured pawn still stands,
    // so its own check must be taken out of the answer.
    return Attackers(position, position.king_square(Us), Opponent(Us), occupied) & ~victim ? 0
                                                                                           : target;
}

// Checks by one slider that another man uncovers. Other is the piece that moves off the slider's
// lines; moves that are direct checks as well have been listed already.
template <Colour Us, PieceType Other>
Move* AddDiscoveredChecks(const Position& position, Bitboard sliders, Move* list) {
    const Square king = position.king_square(Opponent(Us));
    const Bitboard occupied = position.occupied();
    // Only knights, pawns and the Other piece need asking: a queen, or a slider of the uncovered
    // kind, standing alone on the line would already attack the king.
    const Bitboard blockers = SoleBlockers(king, sliders, occupied) & position.men(Us);
    if (!blockers) return list;

    const Bitboard empty = ~occupied;
    const Bitboard knight_targets = empty & ~knight_attacks[king];
    const Bitboard other_targets = empty & ~PieceAttacks<Other>(king, occupied);
    // A pawn on the king's file stays on that file when it steps, and so uncovers nothing.
    const Bitboard pawns = blockers & position.men(Us, PAWN) & ~FileMask(FileOf(king));
    list = AddPieceMoves<Us, KNIGHT, Targets::Empty>(position, blockers, knight_targets, list);
    list = AddPieceMoves<Us, Other, Targets::Empty>(position, blockers, other_targets, list);
    // No pawn check is listed twice: a pawn that steps into a direct check starts a knight's jump
    // from the king, and so on none of his lines.
    return AddPawnMoves<Us, PawnStep<Us>::SINGLE, Promote::ToQueen>(
        position, ShiftForward(Us, pawns) & empty, list);
}

}  // namespace

template <Colour Us>
Move* GenCaptureMoves(const SearchBlock& block, int ply, Move* list) {
    const Position& position = block.position;
    const Bitboard enemies = position.men(Opponent(Us));
    const Bitboard pawns = position.men(Us, PAWN);

    list = AddOfficerMoves<Us, Targets::Any>(position, ALL_SQUARES, enemies, list);
    list = AddPieceMoves<Us, KING, Targets::Any>(position, ALL_SQUARES, enemies, list);
    for (const Square to :
         SquaresOf(ShiftForward(Us, pawns) & LAST_RANK<Us> & ~position.occupied())) {
        *list++ = {to - Forward(Us), to, PAWN, EMPTY, QUEEN};
    }
    // Only the pawns get the e.p. square as a target; to a piece it is just an empty square.
    const Bitboard pawn_targets = enemies | EnPassantMask(block.status[ply]);
    return AddPawnCaptures<Us, Promote::ToQueen>(position, pawns, pawn_targets, list);
}

template <Colour Us>
Move* GenQuietMoves(const SearchBlock& block, int ply, Move* list) {
    const Position& position = block.position;
    const Bitboard empty = ~position.occupied();
    const Bitboard pawns = position.men(Us, PAWN);

    for (const CastlingRight wing : WINGS) {
        if (CanCastle(position, block.status[ply], Us, wing)) *list++ = CastlingMove(Us, wing);
    }
    list = AddOfficerMoves<Us, Targets::Empty>(position, ALL_SQUARES, empty, list);
    list = AddPieceMoves<Us, KING, Targets::Empty>(position, ALL_SQUARES, empty, list);
    // ToLesser matters only on the last rank, where GenCaptureMoves has listed the queen; other
    // pushes are added as usual.
    list = AddPawnPushes<Us, Promote::ToLesser>(position, pawns, ALL_SQUARES, list);
    // Limiting the victims to the last rank keeps out the ordinary pawn captures, which
    // GenCaptureMoves has listed.
    const Bitboard promotion_victims = position.men(Opponent(Us)) & LAST_RANK<Us>;
    return AddPawnCaptures<Us, Promote::ToLesser>(position, pawns, promotion_victims, list);
}

template <Colour Us>
Move* GenEvasionMoves(const SearchBlock& block, int ply, Move* list) {
    const Position& position = block.position;
    const Square king = position.king_square(Us);
    const Bitboard checkers = Attackers(position, king, Opponent(Us), position.occupied());

    list = AddPieceMoves<Us, KING, Targets::Any>(position, ALL_SQUARES, SafeKingSteps<Us>(position),
                                                 list);
    // Against two checkers only the king can help, since no other move stops both.
    if (Count(checkers) != 1) return list;

    // A pinned man cannot leave its line, and the check comes along another.
    const Bitboard free_men = ~PinnedToKing(position, Us);
    const Bitboard pawns = position.men(Us, PAWN) & free_men;
    // A knight shares no line with the king, and obstructed would then give all squares, so this
    // case is taken out first. With the king on e1 and a rook on e5 the blocks are e2, e3 and e4;
    // a checker next to the king leaves none.
    const Bitboard blocks =
        checkers & knight_attacks[king] ? 0 : obstructed[king][LsbIndex(checkers)];
    // The blocks are kept out of the capture targets, or a pawn would seem to capture en passant
    // on each empty one.
    const Bitboard pawn_targets = checkers | EnPassantEvasion<Us>(position, block.status[ply]);

    // Captures of the checker and blocks go through one call, so the victim is looked up and comes
    // out as EMPTY on a block.
    list = AddOfficerMoves<Us, Targets::Any>(position, free_men, checkers | blocks, list);
    list = AddPawnPushes<Us, Promote::ToAll>(position, pawns, blocks, list);
    return AddPawnCaptures<Us, Promote::ToAll>(position, pawns, pawn_targets, list);
}

template <Colour Us>
Move* GenCheckingMoves(const SearchBlock& block, Move* list) {
    const Position& position = block.position;
    const Square king = position.king_square(Opponent(Us));
    const Bitboard empty = ~position.occupied();
    // Seen from the enemy king, the empty squares a bishop would reach are those from which a
    // bishop checks him. The rook's follow in the same way, and the queen uses both sets.
    const Bitboard diagonal = BishopAttacks(king, ~empty) & empty;
    const Bitboard straight = RookAttacks(king, ~empty) & empty;
    const Bitboard pushes = ShiftForward(Us, position.men(Us, PAWN)) & empty;

    list = AddPieceMoves<Us, KNIGHT, Targets::Empty>(position, ALL_SQUARES,
                                                     knight_attacks[king] & empty, list);
    list = AddPieceMoves<Us, BISHOP, Targets::Empty>(position, ALL_SQUARES, diagonal, list);
    list = AddPieceMoves<Us, ROOK, Targets::Empty>(position, ALL_SQUARES, straight, list);
    list =
        AddPieceMoves<Us, QUEEN, Targets::Empty>(position, ALL_SQUARES, diagonal | straight, list);
    // The other side's pawn attacks from the king's square give the squares where a pawn of Us
    // checks: d7 and f7 for a black king on e8.
    list = AddPawnMoves<Us, PawnStep<Us>::SINGLE, Promote::ToQueen>(
        position, pushes & pawn_attacks[Opponent(Us)][king], list);

    // A rook on a diagonal leaves it with any move, and so does a bishop on a file or rank, hence
    // the crossed pairing in these two calls. The rays ignore men in between; AddDiscoveredChecks
    // sorts those out.
    list = AddDiscoveredChecks<Us, ROOK>(position,
                                         bishop_rays[king] & position.diagonal_sliders(Us), list);
    return AddDiscoveredChecks<Us, BISHOP>(position,
                                           rook_rays[king] & position.straight_sliders(Us), list);
}

// The header only declares these templates, so both colours must be instantiated here for other
// sources to link.
template Move* GenCaptureMoves<BLACK>(const SearchBlock&, int, Move*);
template Move* GenCaptureMoves<WHITE>(const SearchBlock&, int, Move*);
template Move* GenQuietMoves<BLACK>(const SearchBlock&, int, Move*);
template Move* GenQuietMoves<WHITE>(const SearchBlock&, int, Move*);
template Move* GenEvasionMoves<BLACK>(const SearchBlock&, int, Move*);
template Move* GenEvasionMoves<WHITE>(const SearchBlock&, int, Move*);
template Move* GenCheckingMoves<BLACK>(const SearchBlock&, Move*);
template Move* GenCheckingMoves<WHITE>(const SearchBlock&, Move*);

Move* GenPseudoLegalMoves(const SearchBlock& block, int ply, Colour side, Move* list) {
    // The inner call runs first, and the end it returns is where the quiet moves begin.
    if (side == WHITE)
        return GenQuietMoves<WHITE>(block, ply, GenCaptureMoves<WHITE>(block, ply, list));
    return GenQuietMoves<BLACK>(block, ply, GenCaptureMoves<BLACK>(block, ply, list));
}
