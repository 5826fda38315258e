#include "search/eval/pawn_race.h"

#include "search/eval/endgame.h"
#include "search/eval/masks.h"
#include "search/eval/parameters.h"

namespace {

constexpr int NEVER = 8;  // more moves than any pawn needs

// King and pawn against king: does the king stand far enough ahead to lead the pawn home?
bool KingEscortsPawn(const Position& position, Colour side, Square pawn, Colour to_move) {
    const Square king = position.king_square(side);
    const Square defender = position.king_square(Opponent(side));
    const int lead = RelativeRank(side, king) - RelativeRank(side, pawn);
    if (lead <= 0) return false;

    if (!Contains(not_rook_files, pawn)) {
        const Square corner = PromotionSquare(side, FileOf(pawn));
        return FileDistance(king, pawn) == 1 && Distance(king, corner) < Distance(defender, corner);
    }
    const bool on_key_rank = lead > 1 || RelativeRank(side, king) == RANK_6;
    if (on_key_rank && Distance(king, pawn) < Distance(defender, pawn)) return true;
    return lead == 1 && KingDistanceParity(to_move == side, king, defender);
}

bool WinsAgainstBareKing(const Position& position, Colour side, Colour to_move) {
    if (position.units(side) != 0 || MoreThanOne(position.men(Opponent(side)))) return false;
    for (const Square pawn : SquaresOf(position.men(side, PAWN))) {
        if (KingEscortsPawn(position, side, pawn, to_move)) return true;
    }
    return false;
}

// With its double step, a pawn on the second rank is as fast as one on the third.
int MovesToPromote(Colour side, Square pawn) {
    return RANK_8 - std::max<int>(RelativeRank(side, pawn), RANK_3);
}

// The rule of the square.
bool KingCatchesPawn(Colour side, Square pawn, Square king, bool king_moves_first) {
    const Square goal = PromotionSquare(side, FileOf(pawn));
    return Distance(king, goal) <= MovesToPromote(side, pawn) + king_moves_first;
}

struct Runners {
    int moves = NEVER;          // of the fastest pawn that cannot be caught
    bool tempo_counts = false;  // one move decides whether the last pawn is caught
};

Runners FindRunners(const Position& position, const PawnHashEntry& pawns, Colour side,
                    Colour to_move) {
    Runners runners;
    if (!RacesAgainstKing(position, pawns, side)) return runners;
    const Square defender = position.king_square(Opponent(side));
    for (const int file : SquaresOf(pawns.passed[side])) {
        const Square pawn = MostAdvancedOnFile(side, position.men(side, PAWN), file);
        const bool caught = KingCatchesPawn(side, pawn, defender, to_move != side);
        runners.tempo_counts = caught != KingCatchesPawn(side, pawn, defender, to_move == side);

        // Its own king must first step aside, which on a rook's file it may never manage.
        const bool obstructed_by_king = (file_ahead[side][pawn] & position.men(side, KING)) != 0;
        if (caught || (obstructed_by_king && !Contains(not_rook_files, pawn))) continue;
        runners.moves = std::min(runners.moves, MovesToPromote(side, pawn) + obstructed_by_king);
    }
    return runners;
}

bool WinsRace(const Runners& own, const Runners& enemy) {
    if (own.moves >= enemy.moves) return false;
    return enemy.tempo_counts ? !own.tempo_counts : enemy.moves == NEVER;
}

}  // namespace

Score ScorePawnRace(const Position& position, const PawnHashEntry& pawns, Colour to_move) {
    for (const Colour side : COLOURS) {
        if (WinsAgainstBareKing(position, side, to_move))
            return ColourSign(side) * pawn_can_promote;
    }
    const ByColour<Runners> runners = {FindRunners(position, pawns, BLACK, to_move),
                                       FindRunners(position, pawns, WHITE, to_move)};
    for (const Colour side : COLOURS) {
        if (!WinsRace(runners[side], runners[Opponent(side)])) continue;
        constexpr Score PER_MOVE = 10;
        constexpr int MOVES_FROM_HOME = 5;
        const Score head_start = PER_MOVE * (MOVES_FROM_HOME - runners[side].moves);
        return ColourSign(side) * (pawn_can_promote + head_start);
    }
    return 0;
}
