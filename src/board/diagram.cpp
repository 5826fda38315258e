/*
 * Draws the board as one string from the eighth rank down, with White's men between dashes and
 * Black's between angle brackets.
 */
#include "board/diagram.h"

#include "board/notation.h"
#include "common/format.h"

namespace {

std::string Cell(Man man, Square square) {
    // Empty dark squares get the dot: a1 has file 0 and rank 0, an even sum.
    if (man == NO_MAN) return (FileOf(square) + RankOf(square)) % 2 == 0 ? " . " : "   ";
    const char letter = piece_letters[TypeOf(man)];
    return ColourOf(man) == WHITE ? Format("-%c-", letter) : Format("<%c>", letter);
}

}  // namespace

std::string BoardDiagram(const Position& position) {
    const std::string rule = "       +---+---+---+---+---+---+---+---+\n";
    std::string text = "\n" + rule;
    for (int rank = RANK_8; rank >= RANK_1; --rank) {
        // Ranks count from zero inside the program, hence the added one.
        text += Format("   %2d  ", rank + 1);
        for (const Square square : SquaresOf(RankMask(rank))) {
            text += "|" + Cell(position.board[square], square);
        }
        text += "|\n" + rule;
    }
    return text + "         a   b   c   d   e   f   g   h\n\n";
}
