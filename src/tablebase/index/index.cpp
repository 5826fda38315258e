// A position's index, computed from the digits that its table's scheme lists.
#include <bit>

#include "tablebase/index/scheme.h"

namespace {

using Squares = std::uint64_t;  // one bit each

constexpr int MIRROR_FILES = 7;
constexpr int MIRROR_RANKS = 56;
constexpr int FIRST_PAWN_SQUARE = 8;

constexpr Squares Only(int square) {
    return Squares{1} << square;
}

int CountBelow(Squares squares, int square) {
    return std::popcount(squares & (Only(square) - 1));
}

// The position as the index sees it: mirrored, and perhaps reflected in the long diagonal.
struct View {
    const TbPieceList& mover;
    const TbPieceList& other;
    int mirror = 0;
    bool reflect = false;

    int Image(int square) const {
        square ^= mirror;
        return reflect ? TbFileOf(square) * 8 + TbRankOf(square) : square;
    }
    int king() const { return Image(mover[TB_KING_SLOT]); }
    int other_king() const { return Image(other[TB_KING_SLOT]); }

    Squares Men(const TbGroup& group) const {
        const int* slots = &(group.moves ? mover : other)[TbFirstSlot(group.type)];
        Squares men = 0;
        for (int man = 0; man < group.size; ++man) men |= Only(Image(slots[man]));
        return men;
    }
};

// With pawns: the mover's king on files a-d, and the first side's pawns moving up the board.
// Without: the mover's king in the triangle a1-d1-d4.
View Orient(const TbPieceList& mover, const TbPieceList& other, bool has_pawns, bool flip) {
    const int king = mover[TB_KING_SLOT];
    View view{mover, other};
    if (TbFileOf(king) >= 4) view.mirror ^= MIRROR_FILES;
    if (has_pawns ? flip : TbRankOf(king) >= 4) view.mirror ^= MIRROR_RANKS;
    view.reflect = !has_pawns && TbNeedsReflection(view.king(), view.other_king());
    return view;
}

// The digit of like men whose values are a < b < c: a + choose(b, 2) + choose(c, 3).
template <typename ValueOf>
std::uint32_t Combine(Squares men, ValueOf value_of) {
    std::uint32_t digit = 0;
    for (int k = 1; men != 0; ++k, men &= men - 1) {
        digit += TbChoose(value_of(std::countr_zero(men)), k);
    }
    return digit;
}

std::uint32_t CompactNumber(const TbRegion& region, const View& view, bool has_pawns) {
    const int king = view.king();
    const int other_king = view.other_king();
    std::uint32_t number = 0;
    for (const TbGroup& group : region.compact) {
        const int type = group.ordinal_type();
        const bool skip_king = TbKingTakesAllowedSquare(type, king, other_king);
        number *= TbPlacements(type, group.size, king, other_king);
        number += Combine(view.Men(group), [&](int square) {
            return tb_square_ordinals[type][other_king][square] - (skip_king & (king < square));
        });
    }
    const auto& king_pairs = has_pawns ? tb_kk_pawns : tb_kk_pawnless;
    return region.king_pair_offsets[king_pairs[king][other_king]] + number;
}

// `fixed` are the squares that an en passant capture accounts for.
std::uint32_t DenseNumber(const TbRegion& region, const View& view, Squares fixed) {
    Squares taken = fixed | Only(view.king()) | Only(view.other_king());
    Squares taken_by_pawns = fixed;
    const auto take = [&](const TbGroup& group, Squares men) {
        taken |= men;
        if (group.type == TB_PAWN) taken_by_pawns |= men;
    };
    for (const TbGroup& group : region.compact) take(group, view.Men(group));

    std::uint32_t number = 0;
    for (const TbDenseDigit& digit : region.dense) {
        const Squares men = view.Men(digit.group) & ~fixed;
        const Squares skipped =
            digit.group.type == TB_PAWN ? taken_by_pawns | (Only(FIRST_PAWN_SQUARE) - 1) : taken;
        const auto value_of = [&](int square) { return square - CountBelow(skipped, square); };
        number += digit.weight * Combine(men, value_of);
        take(digit.group, men);
    }
    return number;
}

std::uint64_t OrdinaryIndex(const TbIndexScheme& scheme, const View& view) {
    View compact_view = view;
    if (scheme.compact_part_turned) compact_view.mirror ^= MIRROR_RANKS;
    const std::uint64_t compact = CompactNumber(scheme.ordinary, compact_view, scheme.has_pawns);
    return compact * scheme.ordinary.dense_range + DenseNumber(scheme.ordinary, view, 0);
}

std::uint64_t EnPassantIndex(const TbIndexScheme& scheme, const View& view, int target) {
    const int forward = scheme.first_side_moves ? 8 : -8;
    const int captured = target - forward;
    const int file = TbFileOf(target);
    const Squares pawns = view.Men({true, TB_PAWN, scheme.mover_pawns});

    // Of two pawns that can capture, the one nearer to file a does.
    const bool from_left = file > 0 && (pawns & Only(captured - 1));
    const bool from_right = file < 7 && (pawns & Only(captured + 1));
    if (!from_left && !from_right) return OrdinaryIndex(scheme, view);
    const int capturer = from_left ? captured - 1 : captured + 1;
    const int capture = from_left ? TB_EN_PASSANT_CAPTURES / 2 + file - 1 : file;

    const TbRegion& region = scheme.en_passant;
    const Squares fixed = Only(capturer) | Only(captured) | Only(target) | Only(target + forward);
    const std::uint64_t compact = CompactNumber(region, view, true);
    const std::uint64_t men = compact * region.dense_range + DenseNumber(region, view, fixed);
    return region.start + men * TB_EN_PASSANT_CAPTURES + capture;
}

}  // namespace

std::uint64_t TbIndexScheme::operator()(const TbPieceList& first, const TbPieceList& second,
                                        int en_passant_square, bool flip) const {
    const bool first_list_moves = first_side_moves && !colours_exchanged;
    const View view = Orient(first_list_moves ? first : second, first_list_moves ? second : first,
                             has_pawns, flip != colours_exchanged);
    if (en_passant_square != TB_NO_EN_PASSANT && en_passant.start != 0) {
        return EnPassantIndex(*this, view, view.Image(en_passant_square));
    }
    return OrdinaryIndex(*this, view);
}
