/*
 * Turns FEN text into a board with side and status, and back again. ParseFen splits the line, lets
 * one reader after another fill a single result, and then tests that result as a whole. The order
 * of the readers matters, because the e.p. square is judged by the board and the side read before
 * it. The piece letters and the table of castling letters serve both reading and writing.
 */
#include "board/fen.h"

#include "board/castling.h"
#include "board/notation.h"
#include "board/setup.h"
#include "board/validate.h"
#include "common/output.h"
#include "common/text.h"

namespace {

// A man's value plus KING is his index here: the star stands at 6 for an empty square, N at 8 for
// White's knight (2), n at 4 for Black's (-2).
constexpr std::string_view fen_piece_letters = "kqrbnp*PNBRQK";  // from Black's king to White's

struct CastlingLetter {
    char letter;
    Colour side;
    CastlingRight wing;
};
constexpr std::array<CastlingLetter, 4> castling_letters = {{{'K', WHITE, KING_SIDE},
                                                             {'Q', WHITE, QUEEN_SIDE},
                                                             {'k', BLACK, KING_SIDE},
                                                             {'q', BLACK, QUEEN_SIDE}}};

// The constant false lets a caller report and fail in one expression; after || it runs only when
// the tests before it have failed.
bool Refuse(std::string_view reason) {
    PrintText(reason);
    return false;
}

// A rank may be cut short, and a foreign character ends the field.
bool ReadPlacement(std::string_view field, BySquare<Man>& board) {
    int file = FILE_A;
    int rank = RANK_8;
    for (const char c : field) {
        // A slash on the first rank is not taken here and ends the field below, so rank cannot
        // fall under RANK_1.
        if (c == '/' && rank > RANK_1) {
            file = FILE_A;
            --rank;
            continue;
        }
        const bool is_gap = c >= '1' && c <= '8';
        if (!is_gap && fen_piece_letters.find(c) == std::string_view::npos) break;
        file += is_gap ? c - '0' : 1;
        // file counts the squares used so far, so a man belongs on file - 1: in "3p" the pawn
        // makes it 4 and lands on the d-file. Testing before the store keeps the index on the
        // board.
        if (file > 8) return Refuse("more than 8 squares on one rank\n");
        if (!is_gap) board[SquareAt(file - 1, rank)] = ManNamed(c);
    }
    return true;
}

bool ReadSide(std::string_view field, Colour& side) {
    side = field.starts_with('w') ? WHITE : BLACK;
    return side == WHITE || field.starts_with('b') || Refuse("side to move is bad\n");
}

bool ReadCastling(std::string_view field, PlyStatus& status) {
    bool good = true;
    for (const char c : field) {
        const auto right = std::ranges::find(castling_letters, c, &CastlingLetter::letter);
        if (right != castling_letters.end()) {
            status.castle[right->side] |= right->wing;
        } else if (!field.starts_with('-')) {
            good = Refuse("castling status is bad.\n");
        }
    }
    return good;
}

bool ReadEnPassant(std::string_view field, FenPosition& fen) {
    if (field.empty() || field.starts_with('-')) return true;
    const auto target = ParseSquare(field);
    if (!target) return Refuse("enpassant status is bad.\n");
    // The square that a pawn passed over, with the pawn in front of it: White's on the third rank,
    // Black's on the sixth, whichever side is to move.
    const Colour stepper = RelativeRank(WHITE, *target) == RANK_3 ? WHITE : BLACK;
    // For c6 the stepper is Black, c6 must be empty, and a black pawn must stand on c5.
    if (RelativeRank(stepper, *target) != RANK_3 || fen.board[*target] != NO_MAN ||
        fen.board[*target + Forward(stepper)] != ManOf(stepper, PAWN)) {
        return Refuse("enpassant status is bad (must be on 3rd/6th rank only.\n");
    }
    // As after a move, the square counts only if the side to move has a pawn that can capture on
    // it; after a double step of its own it has none.
    if (stepper == fen.side) return true;
    // Pawn attacks are mirrored between the sides: the squares a black pawn on c6 would attack, b5
    // and d5, are those from which a white pawn attacks c6.
    for (const Square from : SquaresOf(pawn_attacks[stepper][*target])) {
        if (fen.board[from] == ManOf(fen.side, PAWN)) fen.status.enpassant = *target;
    }
    return true;
}

// A right that is not held fits any board; one that is held needs both king and rook at home.
bool CastlingFitsBoard(const FenPosition& fen) {
    const auto fits = [&](const CastlingLetter& right) {
        return !fen.status.may_castle(right.side, right.wing) ||
               (fen.board[KingHome(right.side)] == ManOf(right.side, KING) &&
                fen.board[RookHome(right.side, right.wing)] == ManOf(right.side, ROOK));
    };
    return std::ranges::all_of(castling_letters, fits) ||
           Refuse("ERROR-- castling status does not match board position\n");
}

std::string FormatPlacement(const BySquare<Man>& board) {
    std::string text;
    for (int rank = RANK_8; rank >= RANK_1; --rank) {
        for (int file = FILE_A; file <= FILE_H; ++file) {
            const Square square = SquareAt(file, rank);
            if (board[square] != NO_MAN) {
                // The test for the a-file keeps a gap from running on from the rank above, and
                // ensures that the last character is a digit. An empty rank starts at 1 and grows
                // to 8.
                text += ManLetter(board[square]);
            } else if (file > FILE_A && board[square - 1] == NO_MAN) {
                ++text.back();  // the gap grows
            } else {
                text += '1';
            }
        }
        if (rank > RANK_1) text += '/';
    }
    return text;
}

}  // namespace

char ManLetter(Man man) {
    return fen_piece_letters[int{man} + KING];
}

Man ManNamed(char letter) {
    const auto index = fen_piece_letters.find(letter);
    // The index turns signed before KING is taken off, because Black's men are negative: k at
    // index 0 gives -6.
    return index == std::string_view::npos ? NO_MAN
                                           : static_cast<Man>(static_cast<int>(index) - KING);
}

std::optional<FenPosition> ParseFen(std::string_view fen) {
    Words fields = TokenizeLine(fen, FEN_DELIMITERS);
    // Drops the move counters and fills up missing fields with empty ones. An empty castling or
    // e.p. field is accepted, an empty side is not.
    fields.resize(4);

    // Every field is read, so that every fault is reported.
    FenPosition result{};
    bool good = ReadPlacement(fields[0], result.board);
    // Unlike &&, this operator still calls the reader when good is already false.
    good &= ReadSide(fields[1], result.side);
    good &= ReadCastling(fields[2], result.status);
    good &= ReadEnPassant(fields[3], result);
    good &= CastlingFitsBoard(result);
    good &= CheckPositionLegal(DerivePosition(result.board, result.status), result.side);
    return good ? std::optional(result) : std::nullopt;
}

std::string FormatFen(const FenPosition& position) {
    std::string castling;
    // The letters come out in the table's order, KQkq, however they were read.
    for (const auto& [letter, side, wing] : castling_letters) {
        if (position.status.may_castle(side, wing)) castling += letter;
    }
    const Square enpassant = position.status.enpassant;
    return Format("%s %c %s %s", FormatPlacement(position.board),
                  position.side == WHITE ? 'w' : 'b', castling.empty() ? "-" : castling,
                  enpassant == NO_ENPASSANT ? "-" : SquareName(enpassant));
}
