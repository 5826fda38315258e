#include "search/tablebase_probe.h"

#include <array>
#include <bit>
#include <cstdlib>

#include "board/geometry.h"
#include "search/eval/evaluate.h"
#include "tablebase/tablebase.h"

namespace {

// Each colour's men, counted and listed as the tables take them.
struct TablebaseView {
    TbMaterialCounts counts{};
    ByColour<TbPieceList> lists{};
};

constexpr std::array MEN_BELOW_THE_KING = {PAWN, KNIGHT, BISHOP, ROOK, QUEEN};
static_assert(int{TB_PAWN} == int{PAWN} && int{TB_QUEEN} == int{QUEEN});

// Whether some table could have this material; the lists have room for no more.
bool FitsATable(const Position& position) {
    if (position.TotalAllPieces > 2 + TB_MOST_MEN) return false;
    for (const Colour side : COLOURS) {
        for (const PieceType type : MEN_BELOW_THE_KING) {
            if (std::popcount(position.men(side, type)) > TB_MOST_LIKE_MEN) return false;
        }
    }
    return true;
}

// Like men from the highest square down.
TablebaseView ViewOf(const Position& position) {
    TablebaseView view;
    for (const Colour side : COLOURS) {
        const int first = side == WHITE ? 0 : 1;
        TbPieceList& list = view.lists[side];
        for (const PieceType type : MEN_BELOW_THE_KING) {
            int slot = TbFirstSlot(type);
            for (Bitboard men = position.men(side, type); men; men ^= SquareMask(MsbIndex(men))) {
                list[slot++] = MsbIndex(men);
            }
            view.counts[TbCountSlot(first, type)] = slot - TbFirstSlot(type);
        }
        list[TB_KING_SLOT] = position.king_square(side);
    }
    return view;
}

// A square passed over counts only where a pawn of the side to move can take on it.
int EnPassantSquare(const SearchBlock& block, int ply, Colour side) {
    const Square target = block.status[ply].enpassant;
    if (target == NO_ENPASSANT) return TB_NO_EN_PASSANT;
    const bool capturable = pawn_attacks[Opponent(side)][target] & block.position.men(side, PAWN);
    return capturable ? target : TB_NO_EN_PASSANT;
}

Score ScoreOf(TbValue value, Colour side) {
    if (value > 0) return 2 * value - 32766;
    if (value < 0) return 2 * value + 32764;
    return draw_score[side];
}

}  // namespace

std::optional<TablebaseValue> ProbeTablebaseValue(const SearchBlock& block, int ply, Colour side) {
    const Position& position = block.position;
    if (!FitsATable(position)) return std::nullopt;
    const TablebaseView view = ViewOf(position);
    const int found = TbFindTable(view.counts);
    if (found == 0) return std::nullopt;

    // A negative id holds this material with Black as the table's first side.
    const bool reversed = found < 0;
    const int id = std::abs(found);
    const Colour first = reversed ? BLACK : WHITE;
    const int table_side = side == first ? 0 : 1;
    if (!TbAvailable(id, table_side)) return std::nullopt;

    const TbIndexFn index = TbIndexFunction(id, table_side);
    const TbValue value = TbProbe(id, table_side,
                                  index(view.lists[first], view.lists[Opponent(first)],
                                        EnPassantSquare(block, ply, side), reversed ? 1 : 0));
    if (value == TB_NO_VALUE) return std::nullopt;
    return TablebaseValue{ScoreOf(value, side), value == 0};
}
