// The index function of every table and side, made from the table's scheme (scheme.h) when the
// program is compiled: straight code over the men that the table has, without a loop over the board
// and without allocating. The index tables must be built first (TbIndexTablesInit).
#pragma once

#include <bit>
#include <cstdint>
#include <utility>

#include "tablebase/index/scheme.h"

// The position must be legal and have the table's material, `first` holding the squares of the
// side whose men come first in the table's name. `flip` is 1 when that side is Black. An en passant
// square at which no pawn can capture counts as none.
using TbIndexFn = std::uint64_t (*)(const TbPieceList& first, const TbPieceList& second,
                                    int en_passant_square, int flip);

// Null for the bare kings.
TbIndexFn TbIndexFunction(int id, int side);

namespace tb_index {

using Squares = std::uint64_t;  // one bit each

constexpr int MIRROR_FILES = 7;
constexpr int MIRROR_RANKS = 56;
constexpr Squares BELOW_PAWN_SQUARES = 0xFF;  // the first rank

constexpr Squares Only(int square) {
    return Squares{1} << square;
}

inline int CountBelow(Squares squares, int square) {
    return std::popcount(squares & (Only(square) - 1));
}

// Calls `step` with 0, 1, ... N - 1 as constants.
template <int N, typename Step>
inline void Repeat(Step step) {
    [&]<int... I>(std::integer_sequence<int, I...>) {
        (step(std::integral_constant<int, I>{}), ...);
    }
    (std::make_integer_sequence<int, N>{});
}

// The digit of N like men whose values are a < b < c: a + choose(b, 2) + choose(c, 3). Their values
// rise with their squares.
template <int N, typename ValueOf>
inline std::uint32_t Combine(Squares men, ValueOf value_of) {
    std::uint32_t digit = 0;
    Repeat<N>([&](auto man) {
        digit += TbChoose(value_of(std::countr_zero(men)), man + 1);
        men &= men - 1;
    });
    return digit;
}

template <int Id, int Side>
class Index {
    static constexpr const TbIndexScheme& S = tb_index_schemes[Id][Side];
    static_assert(S.exists);

    template <bool EnPassant>
    static constexpr const TbRegion& R = EnPassant ? S.en_passant : S.ordinary;

    // The position as the index sees it: mirrored, and perhaps reflected in the long diagonal.
    struct View {
        const TbPieceList& mover;
        const TbPieceList& other;
        int mirror = 0;
        bool reflect = false;

        int Image(int square) const {
            square ^= mirror;
            if constexpr (!S.has_pawns) return reflect ? TbTransposed(square) : square;
            return square;
        }
        int king() const { return Image(mover[TB_KING_SLOT]); }
        int other_king() const { return Image(other[TB_KING_SLOT]); }

        template <TbGroup G>
        Squares Men() const {
            const int* const slots = &(G.moves ? mover : other)[TbFirstSlot(G.type)];
            Squares men = 0;
            Repeat<G.size>([&](auto man) { men |= Only(Image(slots[man])); });
            return men;
        }
    };

    // With pawns: the mover's king on files a-d, and the first side's pawns moving up the board.
    // Without: the mover's king in the triangle a1-d1-d4.
    static View Orient(const TbPieceList& mover, const TbPieceList& other, bool flip) {
        const int king = mover[TB_KING_SLOT];
        View view{mover, other};
        if (TbFileOf(king) >= 4) view.mirror ^= MIRROR_FILES;
        if (S.has_pawns ? flip : TbRankOf(king) >= 4) view.mirror ^= MIRROR_RANKS;
        if constexpr (!S.has_pawns)
            view.reflect = TbNeedsReflection(view.king(), view.other_king());
        return view;
    }

    template <bool EnPassant>
    static const TbKingPairOffsets& Offsets() {
        constexpr TbOffsetsKey key = R<EnPassant>.offsets;
        const auto& [i, j, k] = key.types;
        if constexpr (key.count == 1) {
            return (key.pawns ? tb_kk_offsets_1 : tb_kk_offsets_1_pawnless)[i];
        } else if constexpr (key.count == 2) {
            return (key.pawns ? tb_kk_offsets_2 : tb_kk_offsets_2_pawnless)[i][j];
        } else {
            static_assert(key.count == 3);
            return (key.pawns ? tb_kk_offsets_3 : tb_kk_offsets_3_pawnless)[i][j][k];
        }
    }

    template <bool EnPassant>
    static std::uint32_t CompactNumber(const View& view) {
        constexpr const TbRegion& region = R<EnPassant>;
        const int king = view.king();
        const int other_king = view.other_king();
        const int king_pair = (S.has_pawns ? tb_kk_pawns : tb_kk_pawnless)[king][other_king];
        if constexpr (region.compact.count == 0) {
            return king_pair;
        } else {
            std::uint32_t number = 0;
            Repeat<region.compact.count>([&](auto at) {
                constexpr TbGroup group = region.compact[at];
                constexpr int type = group.ordinal_type();
                const bool skip_king = TbKingTakesAllowedSquare(type, king, other_king);
                number *= TbPlacements(type, group.size, king, other_king);
                number += Combine<group.size>(view.template Men<group>(), [&](int square) {
                    return tb_square_ordinals[type][other_king][square] -
                           (skip_king & (king < square));
                });
            });
            return Offsets<EnPassant>()[king_pair] + number;
        }
    }

    // `fixed` are the squares that an en passant capture accounts for.
    template <bool EnPassant>
    static std::uint32_t DenseNumber(const View& view, Squares fixed) {
        constexpr const TbRegion& region = R<EnPassant>;
        Squares taken = fixed | Only(view.king()) | Only(view.other_king());
        Squares taken_by_pawns = fixed | BELOW_PAWN_SQUARES;
        const auto take = [&]<TbGroup G>(Squares men) {
            taken |= men;
            if constexpr (G.type == TB_PAWN) taken_by_pawns |= men;
        };
        Repeat<region.compact.count>([&](auto at) {
            constexpr TbGroup group = region.compact[at];
            take.template operator()<group>(view.template Men<group>());
        });

        std::uint32_t number = 0;
        Repeat<region.dense_digits>([&](auto at) {
            constexpr TbDenseDigit digit = region.dense[at];
            const Squares men = view.template Men<digit.group>() & ~fixed;
            const Squares skipped = digit.group.type == TB_PAWN ? taken_by_pawns : taken;
            number += digit.weight * Combine<digit.men>(men, [&](int square) {
                          return square - CountBelow(skipped, square);
                      });
            take.template operator()<digit.group>(men);
        });
        return number;
    }

    static std::uint64_t OrdinaryIndex(const View& view) {
        View compact_view = view;
        if constexpr (S.compact_part_turned) compact_view.mirror ^= MIRROR_RANKS;
        const std::uint64_t compact = CompactNumber<false>(compact_view);
        return compact * S.ordinary.dense_range + DenseNumber<false>(view, 0);
    }

    static std::uint64_t EnPassantIndex(const View& view, int target) {
        constexpr int forward = S.first_side_moves ? 8 : -8;
        const int captured = target - forward;
        const int file = TbFileOf(target);
        const Squares pawns = view.template Men<TbGroup{true, TB_PAWN, S.mover_pawns}>();

        // Of two pawns that can capture, the one nearer to file a does.
        const bool from_left = file > 0 && (pawns & Only(captured - 1));
        const bool from_right = file < 7 && (pawns & Only(captured + 1));
        if (!from_left && !from_right) return OrdinaryIndex(view);
        const int capturer = from_left ? captured - 1 : captured + 1;
        const int capture = from_left ? TB_EN_PASSANT_CAPTURES / 2 + file - 1 : file;

        const Squares fixed =
            Only(capturer) | Only(captured) | Only(target) | Only(target + forward);
        const std::uint64_t compact = CompactNumber<true>(view);
        const std::uint64_t men =
            compact * S.en_passant.dense_range + DenseNumber<true>(view, fixed);
        const std::uint64_t start = std::uint64_t{Offsets<false>().back()} * S.ordinary.dense_range;
        return start + men * TB_EN_PASSANT_CAPTURES + capture;
    }

public:
    static std::uint64_t Of(const TbPieceList& first, const TbPieceList& second,
                            int en_passant_square, int flip) {
        constexpr bool first_list_moves = S.first_side_moves && !S.colours_exchanged;
        const View view =
            Orient(first_list_moves ? first : second, first_list_moves ? second : first,
                   (flip != 0) != S.colours_exchanged);
        if constexpr (S.has_en_passant) {
            if (en_passant_square != TB_NO_EN_PASSANT) {
                return EnPassantIndex(view, view.Image(en_passant_square));
            }
        }
        return OrdinaryIndex(view);
    }
};

using Functions = std::array<TbIndexFn, 2>;  // by side

// For the tables from `First` on.
template <int First, int Count>
constexpr std::array<Functions, Count> FunctionsOf() {
    std::array<Functions, Count> functions{};
    [&]<int... I>(std::integer_sequence<int, I...>) {
        ((functions[I] = {&Index<First + I, 0>::Of, &Index<First + I, 1>::Of}), ...);
    }
    (std::make_integer_sequence<int, Count>{});
    return functions;
}

// By table id; each is compiled by itself.
constexpr int FEW_MEN_FIRST = 1;  // up to five men
constexpr int TWO_AGAINST_TWO_FIRST = 146;
constexpr int THREE_AGAINST_ONE_FIRST = 266;
constexpr int AGAINST_A_PAWN_FIRST = 346;  // and three with pawns against a piece
extern const std::array<Functions, TWO_AGAINST_TWO_FIRST - FEW_MEN_FIRST> few_men;
extern const std::array<Functions, THREE_AGAINST_ONE_FIRST - TWO_AGAINST_TWO_FIRST> two_against_two;
extern const std::array<Functions, AGAINST_A_PAWN_FIRST - THREE_AGAINST_ONE_FIRST>
    three_against_one;
extern const std::array<Functions, TB_TABLES + 1 - AGAINST_A_PAWN_FIRST> against_a_pawn;

}  // namespace tb_index
