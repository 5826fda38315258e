/*
 * Tests a position without changing it. The legality check holds each army against what promotion
 * allows, then looks for a check that the last mover left standing. The consistency check derives
 * a second position from the same board array and compares the two; if they differ, a chain of
 * reports narrows down which redundant part is off, and the moves that led there are printed. The
 * answer is a boolean, and the details go to the output.
 */
#include "board/validate.h"

#include "board/attacks.h"
#include "board/diagram.h"
#include "board/material.h"
#include "board/setup.h"
#include "common/output.h"

namespace {

bool ArmyIsPossible(const Position& position, Colour side) {
    bool possible = true;
    // Does not stop at the first fault, so one call can print several reasons for the same army.
    const auto refuse_if = [&](bool fault, std::string_view before, std::string_view after) {
        if (!fault) return;
        PrintMasked(SHOW_ALWAYS, "illegal position, %s%s %s\n", before, LowerCaseName(side), after);
        possible = false;
    };
    const int pawns = position.count(side, PAWN);
    const int kings = position.count(side, KING);
    const Bitboard back_ranks = RankMask(RANK_1) | RankMask(RANK_8);
    refuse_if(pawns > 8, "too many ", "pawns");
    // An extra knight must be a promoted pawn, so pawns and knights together stay within 8 + 2:
    // seven pawns leave room for three knights, but not for four.
    refuse_if(pawns + position.count(side, KNIGHT) > 10, "too many ", "knights");
    refuse_if(pawns + position.count(side, BISHOP) > 10, "too many ", "bishops");
    refuse_if(pawns + position.count(side, ROOK) > 10, "too many ", "rooks");
    refuse_if(pawns + position.count(side, QUEEN) > 10, "too many ", "queens");
    refuse_if(kings == 0, "no ", "king");
    refuse_if(kings > 1, "too many ", "kings");
    // Kings are left out of the count, so 15 is a full army without its king, and a second king is
    // refused above and not here.
    refuse_if(Count(position.men(side)) - kings > 15, "too many ", "pieces");
    refuse_if(position.men(side, PAWN) & back_ranks, "", "pawns on first/eighth rank(s)");
    return possible;
}

void PrintMoveFields(std::string_view label, Move move) {
    PrintMasked(SHOW_ALWAYS, "%s  piece=%d, from=%d, to=%d, captured=%d, promote=%d\n", label,
                move.piece(), move.from(), move.to(), move.captured(), move.promote());
}

// Puts the two sets side by side, the first on the left, so that a square on which they differ can
// be found by comparing the halves of a line.
void PrintBitboardPair(Bitboard first, Bitboard second) {
    const auto row = [](Bitboard squares, int rank) {
        std::string text;
        for (int file = FILE_H; file >= FILE_A; --file) {
            text += Contains(squares, SquareAt(file, rank)) ? "X " : "- ";
        }
        return text;
    };
    for (int rank = RANK_8; rank >= RANK_1; --rank) {
        Print("%s    %s\n", row(first, rank), row(second, rank));
    }
}

// The arguments are worked out before the call, whether there is a fault or not.
template <typename... Args>
void ReportIf(bool fault, FormatString<Args...> format, const Args&... args) {
    if (fault) PrintMasked<Args...>(SHOW_GENERAL, format, args...);
}

void ReportBitboardFaults(const Position& position) {
    Bitboard all = 0;
    Bitboard odd = 0;
    for (const Colour side : COLOURS) {
        Bitboard men = 0;
        for (const PieceType type : PIECE_TYPES) {
            men |= position.men(side, type);
            // A square held by two sets stays in the OR but cancels out of the XOR, so the two
            // results differ. An even number of holders shows in this way; an odd number does not.
            odd ^= position.men(side, type);
        }
        all |= men;
        if (men == position.men(side)) continue;
        PrintMasked(SHOW_GENERAL, "ERROR %s occupied squares is bad!\n", LowerCaseName(side));
        PrintBitboardPair(men, position.men(side));
    }
    ReportIf(all != odd, "ERROR two pieces on same square\n");
}

void ReportCounterFaults(const Position& position, const Position& good) {
    ReportIf(position.material != good.material,
             "ERROR  material evaluation is wrong, good=%d, bad=%d\n", good.material,
             position.material);
    for (const Colour side : COLOURS) {
        ReportIf(position.units(side) != good.units(side),
                 "ERROR  %s pieces is wrong, good=%d, bad=%d\n", LowerCaseName(side),
                 good.units(side), position.units(side));
    }
    for (const Colour side : COLOURS) {
        ReportIf(position.count(side, PAWN) != good.count(side, PAWN),
                 "ERROR  %s pawns is wrong, good=%d, bad=%d\n", LowerCaseName(side),
                 good.count(side, PAWN), position.count(side, PAWN));
    }
    ReportIf(position.TotalAllPieces != good.TotalAllPieces,
             "ERROR!  TotalAllPieces is wrong, correct=%d  bad=%d\n", good.TotalAllPieces,
             position.TotalAllPieces);
}

// The good position comes from the board array and stands for it here. The messages take the other
// side: they print what the array holds and what the bitboards would have there.
void ReportBoardFaults(const Position& position, const Position& good) {
    Bitboard unknown_to_bitboards = 0;
    for (const Colour side : COLOURS) {
        for (const PieceType type : PIECE_TYPES) {
            unknown_to_bitboards |= good.men(side, type) & ~position.men(side, type);
            for (const Square square :
                 SquaresOf(position.men(side, type) & ~good.men(side, type))) {
                PrintMasked(SHOW_GENERAL, "ERROR!  board[%d]=%d, should be %d\n", square,
                            position.board[square], ManOf(side, type));
            }
        }
    }
    // The set gathers the men of both sides that the bitboards lack, but the message names just
    // the lowest square.
    ReportIf(unknown_to_bitboards != 0, "ERROR!  bitboards/board[%d] don't agree!\n",
             LsbIndex(unknown_to_bitboards));
    for (const Square square : SquaresOf(good.occupied() & ~position.occupied())) {
        PrintMasked(SHOW_GENERAL, "ERROR!  board[%d]=%d, should be 0\n", square,
                    position.board[square]);
    }
}

}  // namespace

bool CheckPositionLegal(const Position& position, Colour side_to_move) {
    // White is examined before the test, as the short circuit would otherwise leave out one army's
    // reasons when both are at fault.
    const bool white_is_possible = ArmyIsPossible(position, WHITE);
    if (!ArmyIsPossible(position, BLACK) || !white_is_possible) return false;
    // Reached when each side has exactly one king. If the side that is not to move stood in check,
    // its king could be taken at once.
    if (!InCheck(position, Opponent(side_to_move))) return true;
    PrintMasked(SHOW_ALWAYS, "ERROR side not on move is in check!\n");
    return false;
}

bool CheckPositionConsistency(const SearchBlock& block, int ply, Move move,
                              std::string_view label) {
    const Position& position = block.position;
    // The hash includes en passant and castling rights, so ply must be the one whose status
    // belongs to the position as it now stands. A fault shows when the parts disagree; an error
    // made alike in the array and in all that follows from it passes.
    const Position good = DerivePosition(position.board, block.status[ply]);
    if (position == good) return true;

    ReportBitboardFaults(position);
    ReportCounterFaults(position, good);
    ReportBoardFaults(position, good);
    ReportIf(position.hash_key != good.hash_key, "ERROR!  hash_key is bad.\n");
    ReportIf(position.pawn_hash_key != good.pawn_hash_key, "ERROR!  pawn_hash_key is bad.\n");

    PrintMasked(SHOW_ALWAYS, "processor id: cpu-%d\ncurrent move:\n", block.thread_id);
    PrintMoveFields("move=", move);
    PrintText(BoardDiagram(position));
    PrintMasked(SHOW_ALWAYS, "called from %s, ply=%d\nnode=%u\nactive path:\n", label, ply,
                block.nodes_searched);
    for (int step = ROOT_PLY; step <= ply; ++step) PrintMoveFields("move=", block.curmv[step]);
    return false;
}
