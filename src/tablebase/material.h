// Who has which men: the words in which the tablebases are asked about a position. Squares run
// from a1 = 0 to h8 = 63. A table has a first side, whose men come first in its name, and a second.
#pragma once

#include <array>
#include <string_view>

enum TbMan { TB_PAWN = 1, TB_KNIGHT, TB_BISHOP, TB_ROOK, TB_QUEEN };

constexpr int TB_MAN_TYPES = 5;
constexpr int TB_MOST_MEN = 4;  // besides the kings
constexpr int TB_MOST_LIKE_MEN = 3;

// One side's squares: three slots for each type, like men in any order, then the king.
using TbPieceList = std::array<int, TB_MAN_TYPES * TB_MOST_LIKE_MEN + 1>;

constexpr int TB_KING_SLOT = TB_MAN_TYPES * TB_MOST_LIKE_MEN;
constexpr int TB_NO_EN_PASSANT = 127;

constexpr int TbFirstSlot(int type) {
    return (type - TB_PAWN) * TB_MOST_LIKE_MEN;
}

// One side's pawns, knights, bishops, rooks and queens, then the other's.
using TbMaterialCounts = std::array<int, 2 * TB_MAN_TYPES>;

constexpr int TbCountSlot(int side, int type) {
    return side * TB_MAN_TYPES + type - TB_PAWN;
}

// The material of a table's name, such as "krpkr".
constexpr TbMaterialCounts TbParseMaterial(std::string_view name) {
    constexpr std::string_view letters = "pnbrq";
    TbMaterialCounts counts{};
    int side = 0;
    for (const char letter : name.substr(1)) {
        if (letter == 'k') {
            side = 1;
        } else {
            // Any other letter is a pawn.
            const auto at = letters.find(letter);
            const int type =
                at == std::string_view::npos ? TB_PAWN : TB_PAWN + static_cast<int>(at);
            ++counts[TbCountSlot(side, type)];
        }
    }
    return counts;
}

struct TbDescriptor;

// Lets TbFindTable find the table, with either colour as its first side.
void TbAddMaterialSignature(const TbDescriptor& table);

// For counts with White's men first: the id of their table, negated when Black is the table's first
// side, or 0 when no file of such a table was ever found.
int TbFindTable(const TbMaterialCounts& counts);
