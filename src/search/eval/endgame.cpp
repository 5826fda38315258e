/*
 * Judges endings by the material, the pawns' files and the kings' places. HasWinningChances tests
 * the two armies together, then asks SideCanWin, which leaves a side without pawns to PiecesCanWin
 * and the pawns of a single rook's file to RookPawnCanWin. ScoreMatingNet and
 * ScaleForOppositeBishops work on scores instead. Nothing here keeps state between calls.
 */
#include "search/eval/endgame.h"

#include "search/eval/masks.h"
#include "search/eval/parameters.h"

namespace {

constexpr int ONE_MINOR = piece_units[BISHOP];
constexpr int TWO_MINORS = 2 * ONE_MINOR;

// clang-format off
constexpr Diagram king_edge_table = {
    200, 180, 160, 140, 140, 160, 180, 200,
    180, 160, 140, 120, 120, 140, 160, 180,
    160, 140, 120, 100, 100, 120, 140, 160,
    140, 120, 100, 100, 100, 100, 120, 140,
    140, 120, 100, 100, 100, 100, 120, 140,
    160, 140, 120, 100, 100, 120, 140, 160,
    180, 160, 140, 120, 120, 140, 160, 180,
    200, 180, 160, 140, 140, 160, 180, 200,
};
// clang-format on

// Bishop and knight mate only in a corner of the bishop's colour.
constexpr auto kbnk_light_corner = TableOverSquares(
    [](Square king) { return std::min(99, 30 + 10 * Difference(FileOf(king), RankOf(king))); });
constexpr auto kbnk_dark_corner = SwapWings(kbnk_light_corner);

bool PiecesCanWin(const Position& position, Colour side) {
    const Colour them = Opponent(side);
    const int units = position.units(side);
    if (units <= ONE_MINOR) return false;
    // A lead of no more than a minor piece counts only while the enemy king stands on the edge.
    if (units - position.units(them) <= ONE_MINOR &&
        (position.men(them, KING) & not_edge_squares)) {
        return false;
    }
    if (units != TWO_MINORS) return true;
    // Of two minor pieces against one, only two bishops against a knight pass, and by the test
    // above only with the knight's king on the edge.
    if (position.units(them) == ONE_MINOR) {
        return !position.men(side, KNIGHT) && !position.men(them, BISHOP);
    }
    // Two knights can only stalemate a king that has nothing else to move.
    return position.men(side, BISHOP) || MoreThanOne(position.men(them));
}

// Pawns on one rook's file, at most with a bishop: a king that reaches the corner draws, unless the
// bishop can drive it out.
bool RookPawnCanWin(const Position& position, Colour side, Colour to_move) {
    const Colour them = Opponent(side);
    const int file = FileOf(LsbIndex(position.men(side, PAWN)));
    const Square corner = PromotionSquare(side, file);
    if (const Bitboard bishop = position.men(side, BISHOP)) {
        if (position.units(them) > 0 || (bishop & SquaresOfSameColour(corner))) return true;
    }
    const auto moves_to_corner = [&](Colour colour, Square from) {
        return Distance(from, corner) - (colour == to_move);
    };
    const int defender = moves_to_corner(them, position.king_square(them));
    const int king = moves_to_corner(side, position.king_square(side));
    const int pawn =
        moves_to_corner(side, MostAdvancedOnFile(side, position.men(side, PAWN), file));
    // A defender within a move of the corner holds. Otherwise the side's king must be nearer, or
    // its pawn at least two moves ahead. With White to move, a pawn on a5 and the king on h1, a
    // black king on f5 loses, as 2 < 5 - 1; on d6 it draws, as neither 3 > 6 nor 2 < 3 - 1 holds.
    return defender > 1 && (defender > king || pawn < defender - 1);
}

}  // namespace

bool SideCanWin(const Position& position, Colour side, Colour to_move) {
    const Bitboard pawns = position.men(side, PAWN);
    if (!pawns) return PiecesCanWin(position, side);
    if ((pawns & not_rook_files) || MoreThanOne(FilesOf(pawns))) return true;
    if (position.units(side) > ONE_MINOR || position.men(side, KNIGHT)) return true;
    return RookPawnCanWin(position, side, to_move);
}

bool HasWinningChances(const Position& position, Colour side, Colour to_move) {
    if (!EndingIsNear(position)) return true;

    // A rook against a minor piece, with the rest equal, wins only with the help of a pawn.
    const int majors = position.majors(WHITE) - position.majors(BLACK);
    const int minors = position.minors(WHITE) - position.minors(BLACK);
    // The product is -1 only if one side is a major piece up and the other a minor piece up, so
    // either side gets false here if it has no pawn.
    if (majors * minors == -1 && !position.men(side, PAWN)) return false;
    return SideCanWin(position, side, to_move);
}

Score ScoreMatingNet(const Position& position, Colour side) {
    const Square victim = position.king_square(Opponent(side));
    if (position.units(Opponent(side)) == 0 && position.count(side, BISHOP) == 1 &&
        position.count(side, KNIGHT) == 1) {
        const bool dark = (position.men(side, BISHOP) & dark_squares) != 0;
        return dark ? kbnk_dark_corner[victim] : kbnk_light_corner[victim];
    }
    constexpr int NEUTRAL_DISTANCE = 3;
    // With the kings 2 apart one king_king_tropism is added; 5 apart, two are taken away.
    return king_edge_table[victim] -
           king_king_tropism * (Distance(position.king_square(side), victim) - NEUTRAL_DISTANCE);
}

bool KingDistanceParity(bool to_move, Square king, Square enemy_king) {
    const int ranks = RankDistance(king, enemy_king);
    // If the side is not to move, kings on e4 and e6 pass, as do c4 and e6; e4 and e7 fail on the
    // ranks, e4 and d6 on the files.
    return to_move || ranks <= 1 || (ranks % 2 == 0 && FileDistance(king, enemy_king) % 2 == 0);
}

Score ScaleForOppositeBishops(const Position& position, Score score) {
    constexpr int MOST_UNITS = ONE_MINOR + piece_units[ROOK];
    static_assert(MOST_UNITS < DECISIVE_UNITS, "the evaluation skips this far from an ending");
    const int units = position.units(WHITE);
    if (units != position.units(BLACK) || units > MOST_UNITS) return score;
    if (position.count(WHITE, BISHOP) != 1 || position.count(BLACK, BISHOP) != 1) return score;
    if (Count(position.men(BISHOP) & dark_squares) != 1) return score;

    const int white = position.count(WHITE, PAWN);
    const int black = position.count(BLACK, PAWN);
    const bool few_chances = std::max(white, black) < 4 || Difference(white, black) < 2;
    // With bishops alone, a score of 100 becomes 50 for four pawns against three, but 75 for five
    // against three. With another piece on each side it is 75 whatever the pawns.
    return units == ONE_MINOR && few_chances ? score / 2 : 3 * score / 4;
}
