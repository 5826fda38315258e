/*
 * Fills the lookup tables in three stages, each reading what the one before it wrote. First every
 * man's type gets its allowed squares numbered for each place of the waiting king, then the legal
 * king pairs are numbered, and last the placements are summed over those pairs into running
 * offsets. An index can then add a king pair's offset to a number for the men within that pair.
 */
#include "tablebase/index/tables.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <mutex>

#include "tablebase/fatal.h"

namespace {

// Pawns move up the board.
bool ChecksAtCloseRange(int type, int square, int king) {
    const int files = std::abs(TbFileOf(king) - TbFileOf(square));
    const int ranks = std::abs(TbRankOf(king) - TbRankOf(square));
    switch (type) {
        // A pawn on e4 (28) checks a king on d5 (35) or f5 (37), but not one on d3 (19).
        case TB_PAWN: return files == 1 && ranks == 1 && king > square;
        case TB_KNIGHT: return files * ranks == 2;
        case TB_BISHOP: return files == 1 && ranks == 1;
        case TB_ROOK: return files + ranks == 1;
        case TB_QUEEN: return files <= 1 && ranks <= 1;
        default: return false;
    }
}

void TbBuildSquareOrdinals(int type) {
    for (int king = 0; king < 64; ++king) {
        std::uint8_t count = 0;
        for (int square = 0; square < 64; ++square) {
            const bool back_rank = TbRankOf(square) == 0 || TbRankOf(square) == 7;
            // Only the waiting king's square is left out here; TbPlacements subtracts the mover's
            // king. With the king on a1 a knight loses a1, b3 and c2, which leaves 61 squares.
            const bool allowed = square != king && !(type <= TB_PAWN && back_rank) &&
                                 !ChecksAtCloseRange(type, square, king);
            tb_square_ordinals[type][king][square] = allowed ? count++ : TB_NOT_ALLOWED;
        }
        tb_square_counts[type][king] = count;
    }
}

void NumberKingPairs() {
    std::int16_t with_pawns = 0;
    std::int16_t pawnless = 0;
    for (int king = 0; king < 64; ++king) {
        for (int other = 0; other < 64; ++other) {
            // The queen test is also true for equal squares, so it rules out both touching and
            // coinciding kings.
            const bool numbered = TbFileOf(king) < 4 && !ChecksAtCloseRange(TB_QUEEN, king, other);
            tb_kk_pawns[king][other] = numbered ? with_pawns++ : TB_NO_KING_PAIR;
            tb_kk_pawnless[king][other] =
                numbered && !TbNeedsReflection(king, other) ? pawnless++ : TB_NO_KING_PAIR;
        }
    }
}

// `types` in descending order. Like types form one group, whose men may trade places.
TbKingPairOffsets SumOffsets(bool table_has_pawns, std::initializer_list<int> types) {
    constexpr std::size_t PAIRS_WITH_PAWNS = 1806;
    constexpr std::size_t PAIRS_WITHOUT = 462;
    const auto& king_pairs = table_has_pawns ? tb_kk_pawns : tb_kk_pawnless;
    TbKingPairOffsets offsets =
        TbAllocOrDie<std::uint32_t>((table_has_pawns ? PAIRS_WITH_PAWNS : PAIRS_WITHOUT) + 1);
    std::size_t pair = 0;
    for (int king = 0; king < 64; ++king) {
        for (int other = 0; other < 64; ++other) {
            // The scan must run in the same order as in NumberKingPairs, since `pair` has to equal
            // the number stored there.
            if (king_pairs[king][other] == TB_NO_KING_PAIR) continue;
            std::uint32_t placements = 1;
            for (auto type = types.begin(); type != types.end();) {
                const auto group_end =
                    std::find_if(type, types.end(), [&](int t) { return t != *type; });
                // Groups are multiplied as if independent, so placements where men of different
                // types share a square are counted too. Queen and two rooks give n * m(m - 1) / 2.
                placements *= TbPlacements(*type, static_cast<int>(group_end - type), king, other);
                type = group_end;
            }
            offsets[pair + 1] = offsets[pair] + placements;
            ++pair;
        }
    }
    return offsets;
}

// Pawn tables number their unrestricted pawns, which stand alone or together, and every mix of
// the mover's men; pawnless ones every mix of pieces.
void SumAllOffsets() {
    for (const bool pawns : {true, false}) {
        const int lowest = pawns ? TB_PAWN : TB_KNIGHT;
        auto& ones = pawns ? tb_kk_offsets_1 : tb_kk_offsets_1_pawnless;
        auto& twos = pawns ? tb_kk_offsets_2 : tb_kk_offsets_2_pawnless;
        auto& threes = pawns ? tb_kk_offsets_3 : tb_kk_offsets_3_pawnless;
        for (int i = lowest; i <= TB_QUEEN; ++i) {
            ones[i] = SumOffsets(pawns, {i});
            // Only descending combinations are filled; the other entries stay empty.
            for (int j = lowest; j <= i; ++j) {
                twos[i][j] = SumOffsets(pawns, {i, j});
                for (int k = lowest; k <= j; ++k) threes[i][j][k] = SumOffsets(pawns, {i, j, k});
            }
        }
    }
    constexpr int P = TB_UNRESTRICTED_PAWN;
    tb_kk_offsets_1[P] = SumOffsets(true, {P});
    tb_kk_offsets_2[P][P] = SumOffsets(true, {P, P});
    tb_kk_offsets_3[P][P][P] = SumOffsets(true, {P, P, P});
}

}  // namespace

void TbIndexTablesInit() {
    static std::once_flag built;
    std::call_once(built, [] {
        // The order matters: the offsets need both the square counts and the king pairs.
        for (int type = TB_UNRESTRICTED_PAWN; type <= TB_QUEEN; ++type) TbBuildSquareOrdinals(type);
        NumberKingPairs();
        SumAllOffsets();
    });
}
