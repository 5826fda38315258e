/*
 * Turns moves into text and back, both with the help of the move generator. Reading reduces a text
 * to a pattern of allowed squares, piece and promotion, trying coordinates first, then castling,
 * then algebraic form. The pattern is matched against generated moves, and a move is returned only
 * if exactly one remains. Writing leans on reading: a short text for a piece is accepted once it
 * reads back as a single move. The check sign is found by playing the move and looking at the
 * replies.
 */
#include "board/notation.h"

#include <cctype>

#include "board/generate.h"
#include "board/legality.h"
#include "common/output.h"

namespace {

// What a text says about its move. The rest is left open.
struct MovePattern {
    Bitboard from = ALL_SQUARES;
    Bitboard to = ALL_SQUARES;
    std::optional<PieceType> piece;
    // Unset accepts any promotion, whereas EMPTY insists on none. "e7e8" sets EMPTY, while "e8"
    // leaves this open, so four legal promotions would make it ambiguous.
    std::optional<PieceType> promote;
    // Works one way only: a text without the "x" still fits a capture.
    bool captures = false;
    // Not tested by Fits, because it can only be answered after the move has been played.
    bool checks = false;

    bool Fits(Move move) const {
        return Contains(to, move.to()) && Contains(from, move.from()) &&
               piece.value_or(move.piece()) == move.piece() &&
               promote.value_or(move.promote()) == move.promote() && (!captures || move.captured());
    }
};

MovePattern Unreadable() {
    MovePattern pattern;
    // No square lies in an empty mask, so this pattern fits no move.
    pattern.to = 0;
    return pattern;
}

bool IsFileLetter(char c) {
    return c >= 'a' && c <= 'h';
}
bool IsRankDigit(char c) {
    return c >= '1' && c <= '8';
}

// The squares of the file or the rank that a character names.
Bitboard LineNamed(char c) {
    if (IsFileLetter(c)) return FileMask(c - 'a');
    return IsRankDigit(c) ? RankMask(c - '1') : 0;
}

// In either case; EMPTY for any other character.
PieceType PieceNamed(char c) {
    // The index in piece_letters is the type itself: "n" is found at 2, which is KNIGHT.
    const auto type =
        piece_letters.find(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    return type == std::string_view::npos ? EMPTY : static_cast<PieceType>(type);
}

std::string_view Before(std::string_view text, std::string_view marks) {
    // If no mark occurs, find_first_of gives npos and the whole text is returned.
    return text.substr(0, text.find_first_of(marks));
}

// "e2e4", "e7e8q", "e7e8=Q".
std::optional<MovePattern> ParseCoordinateMove(std::string_view text) {
    const auto from = ParseSquare(text);
    // A parsed square proves that two characters are there, so neither this substr(2) nor the
    // substr(4) below can throw.
    const auto to = from ? ParseSquare(text.substr(2)) : std::nullopt;
    if (!to) return std::nullopt;

    std::string_view promotion = Before(text.substr(4), " +#");
    if (promotion.starts_with('=')) promotion.remove_prefix(1);
    MovePattern pattern;
    pattern.from = SquareMask(*from);
    pattern.to = SquareMask(*to);
    pattern.promote = promotion.empty() ? EMPTY : PieceNamed(promotion[0]);
    // Two leading squares settle that these are coordinates. A bad tail, as in "e2e4x", therefore
    // gives a pattern that fits nothing instead of nullopt, which would pass the text on to the
    // other readers.
    return promotion.empty() || pattern.promote != EMPTY ? pattern : Unreadable();
}

std::optional<MovePattern> ParseCastling(std::string_view text, Colour side) {
    if (text.ends_with('+')) text.remove_suffix(1);
    const bool king_side = text == "O-O" || text == "o-o" || text == "0-0";
    if (!king_side && text != "O-O-O" && text != "o-o-o" && text != "0-0-0") return std::nullopt;

    const Move move = CastlingMove(side, king_side ? KING_SIDE : QUEEN_SIDE);
    MovePattern pattern;
    pattern.from = SquareMask(move.from());
    pattern.to = SquareMask(move.to());
    pattern.piece = KING;
    return pattern;
}

// What stands between the piece and its destination: nothing, a file, a rank or a square. Anything
// longer is unreadable, so that a mistyped word never passes for a pawn move.
Bitboard ParseOrigin(std::string_view text) {
    if (text.empty()) return ALL_SQUARES;
    if (text.size() == 1) return LineNamed(text[0]);
    const auto square = ParseSquare(text);
    // ParseSquare ignores whatever follows its two characters, so the length needs its own test.
    return square && text.size() == 2 ? SquareMask(*square) : 0;
}

// Reads from the end, where the text is least ambiguous, towards the front.
MovePattern ParseAlgebraic(std::string_view text) {
    // Cuts off the last character if the test accepts it, or else returns 0 and leaves the text
    // alone. PieceNamed can serve as a test because EMPTY counts as false.
    const auto take_last = [&](auto accepts) -> char {
        if (text.empty() || !accepts(text.back())) return 0;
        const char last = text.back();
        text.remove_suffix(1);
        return last;
    };
    // Must be noted before the text is cut: of "bb5" only "b" is left when the piece is read.
    const bool bishop_from_b_file = text.starts_with("bb");

    MovePattern pattern;
    pattern.checks = text.find('+') != text.npos;
    text = Before(text, "+");
    if (const auto sign = text.find('='); sign != text.npos) {
        if (sign + 1 < text.size()) pattern.promote = PieceNamed(text[sign + 1]);
        // An unset promote does not equal EMPTY, so a bare "e8=" stays open while "e8=x" is
        // refused.
        if (pattern.promote == EMPTY) return Unreadable();
        text = text.substr(0, sign);
    } else if (const char letter = take_last(PieceNamed)) {
        pattern.promote = PieceNamed(letter);
    }
    // Rank and file may each be missing: "ed" becomes a pawn move from the e-file to anywhere on
    // the d-file.
    if (const char rank = take_last(IsRankDigit)) pattern.to &= LineNamed(rank);
    if (const char file = take_last(IsFileLetter)) pattern.to &= LineNamed(file);

    // A leading "b" is a pawn's file, unless another one follows.
    pattern.piece = PAWN;
    if (!text.empty() && PieceNamed(text[0]) && (text[0] != 'b' || bishop_from_b_file)) {
        pattern.piece = PieceNamed(text[0]);
        text.remove_prefix(1);
    }
    pattern.captures = take_last([](char c) { return c == 'x'; }) != 0;
    // By now "Nbxd7" has shrunk to "b", which limits the origin to the b-file.
    pattern.from = ParseOrigin(text);
    return pattern;
}

MovePattern ParseMove(std::string_view text, Colour side) {
    if (const auto coordinates = ParseCoordinateMove(text)) return *coordinates;
    text = Before(text, "#");
    if (const auto castling = ParseCastling(text, side)) return *castling;
    return text.empty() ? Unreadable() : ParseAlgebraic(text);
}

std::string_view WithoutComments(std::string_view text) {
    return Before(text, "!?");
}

std::string ShortestText(SearchBlock& block, Move move, int ply, Colour side) {
    if (move.is_castling()) return CastlingWing(move) == KING_SIDE ? "O-O" : "O-O-O";

    const std::string from = SquareName(move.from());
    const auto with_origin = [&](std::string_view origin) {
        std::string text;
        if (move.piece() != PAWN) text += piece_letters[move.piece()];
        text.append(origin).append(move.captured() ? "x" : "").append(SquareName(move.to()));
        if (move.promote()) text.append("=") += piece_letters[move.promote()];
        return text;
    };
    if (output_long) return with_origin(from);

    const std::string file = from.substr(0, 1);
    const std::string rank = from.substr(1);
    // A pawn needs no trial: just one pawn can advance to a given square, and just one from each
    // file can capture there.
    if (move.piece() == PAWN) return with_origin(move.captured() ? file : "");
    for (const std::string& origin : {std::string(), file, rank}) {
        std::string text = with_origin(origin);
        // With knights on b1 and f3 that can both reach d2, "Nd2" fits two moves and fails, then
        // "Nbd2" succeeds. A pinned twin does not count, as the reader drops illegal moves.
        // Failure is expected here, hence Silent.
        if (SanToMove(block, text, ply, side, OnError::Silent)) return text;
    }
    return with_origin(from);
}

std::string_view CheckSign(SearchBlock& block, Move move, int ply, Colour side) {
    // The answers are string literals, so the returned view outlives the lambda and the unmaking
    // of the move.
    return AfterMove(block, ply, side, move, [&] {
        if (!InCheck(block.position, Opponent(side))) return "";
        std::array<Move, MAX_MOVES> replies;
        const auto generate = side == WHITE ? GenEvasionMoves<BLACK> : GenEvasionMoves<WHITE>;
        // The replies belong to the position after the move, whose status is at SCRATCH_PLY + 1.
        // An end equal to the start means that no evasion exists: mate.
        return generate(block, SCRATCH_PLY + 1, replies.data()) == replies.data() ? "#" : "+";
    });
}

}  // namespace

std::string SquareName(Square square) {
    return {static_cast<char>('a' + FileOf(square)), static_cast<char>('1' + RankOf(square))};
}

std::optional<Square> ParseSquare(std::string_view text) {
    if (text.size() < 2 || !IsFileLetter(text[0]) || !IsRankDigit(text[1])) return std::nullopt;
    return SquareAt(text[0] - 'a', text[1] - '1');
}

std::string MoveToSan(SearchBlock& block, Move move, int ply, Colour side) {
    if (!move) return "null";
    return ShortestText(block, move, ply, side).append(CheckSign(block, move, ply, side));
}

Move SanToMove(SearchBlock& block, std::string_view text, int ply, Colour side, OnError on_error) {
    text = WithoutComments(text);
    // A text that is empty or holds nothing before "!" or "?" fails quietly, even under Report.
    if (text.empty()) return NO_MOVE;

    const MovePattern pattern = ParseMove(text, side);
    const auto is_legal_and_as_described = [&] {
        // Evaluated while the move is on the board: first legality, then the promised check.
        return !InCheck(block.position, side) &&
               (!pattern.checks || InCheck(block.position, Opponent(side)));
    };
    std::array<Move, MAX_MOVES> moves;
    Move* end = GenPseudoLegalMoves(block, ply, side, moves.data());
    end = std::remove_if(moves.data(), end, [&](Move move) {
        // Fits comes first because it is cheap and spares most moves from being played.
        return !pattern.Fits(move) || !AfterMove(block, ply, side, move, is_legal_and_as_described);
    });

    const auto matches = end - moves.data();
    // remove_if has packed the survivors at the front, so a single match is at index 0.
    if (matches == 1) return moves[0];
    if (on_error == OnError::Report) {
        PrintMasked(SHOW_ALWAYS, "Illegal move%s: %s\n", matches ? " (ambiguous)" : "", text);
    }
    return NO_MOVE;
}

Move SanToMove(std::span<const Move> legal_moves, std::string_view text, Colour side) {
    // Empty text needs no special case, since ParseMove makes it unreadable and nothing fits.
    const MovePattern pattern = ParseMove(WithoutComments(text), side);
    // A list may hold blanks where illegal moves were struck out.
    const auto fits = [&](Move move) { return move && pattern.Fits(move); };
    if (std::ranges::count_if(legal_moves, fits) != 1) return NO_MOVE;
    return *std::ranges::find_if(legal_moves, fits);
}
