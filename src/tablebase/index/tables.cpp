#include "tablebase/index/tables.h"

#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

namespace {

// Pawns move up the board.
bool ChecksAtCloseRange(int type, int square, int king) {
    const int files = std::abs(TbFileOf(king) - TbFileOf(square));
    const int ranks = std::abs(TbRankOf(king) - TbRankOf(square));
    switch (type) {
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
            const bool numbered = TbFileOf(king) < 4 && !ChecksAtCloseRange(TB_QUEEN, king, other);
            tb_kk_pawns[king][other] = numbered ? with_pawns++ : TB_NO_KING_PAIR;
            tb_kk_pawnless[king][other] =
                numbered && !TbNeedsReflection(king, other) ? pawnless++ : TB_NO_KING_PAIR;
        }
    }
}

std::vector<std::uint32_t> SumOffsets(bool table_has_pawns, const TbMenByType& men) {
    const auto& king_pairs = table_has_pawns ? tb_kk_pawns : tb_kk_pawnless;
    std::vector<std::uint32_t> offsets = {0};
    for (int king = 0; king < 64; ++king) {
        for (int other = 0; other < 64; ++other) {
            if (king_pairs[king][other] == TB_NO_KING_PAIR) continue;
            std::uint32_t placements = 1;
            for (int type = TB_UNRESTRICTED_PAWN; type <= TB_QUEEN; ++type) {
                placements *= TbPlacements(type, men[type], king, other);
            }
            offsets.push_back(offsets.back() + placements);
        }
    }
    return offsets;
}

}  // namespace

void TbIndexTablesInit() {
    static bool built = false;
    if (std::exchange(built, true)) return;
    for (int type = TB_UNRESTRICTED_PAWN; type <= TB_QUEEN; ++type) TbBuildSquareOrdinals(type);
    NumberKingPairs();
}

std::span<const std::uint32_t> TbKingPairOffsets(bool table_has_pawns, const TbMenByType& men) {
    static std::map<std::pair<bool, TbMenByType>, std::vector<std::uint32_t>> tb_kk_offsets;
    std::vector<std::uint32_t>& offsets = tb_kk_offsets[{table_has_pawns, men}];
    if (offsets.empty()) offsets = SumOffsets(table_has_pawns, men);
    return offsets;
}
