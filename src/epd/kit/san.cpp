/*
 * Writes moves in SAN and reads them back in many styles without a parser. A style is a row of
 * numbers, one for each choice of notation, and zero is the standard form. To read a text, every
 * legal move is written in the styles open to it until one equals the text. Among the moves that
 * match, the one with the earliest style wins, so the order of the choices and of the tables below
 * decides what an ambiguous text means.
 */
#include "epd/kit/san.h"

#include <algorithm>
#include <iterator>

#include "epd/kit/text.h"

namespace {

// The values of a style index these tables. The standard mark has to stay first, because
// EPDSANEncode uses a style of zeros, and a mark further down is tried later.
constexpr std::string_view CAPTURE_MARKS[] = {"x", "", ":", "*", "-"};
constexpr std::string_view CHECK_MARKS[] = {"+", "", "ch"};
constexpr std::string_view MATE_MARKS[] = {"#", "", "+", "++"};

constexpr struct {
    std::string_view king_side, queen_side;
} CASTLING_FORMS[] = {{"O-O", "O-O-O"}, {"0-0", "0-0-0"}, {"OO", "OOO"}, {"00", "000"}};
// One value past the table: the castling is then written as a king move, such as Kg1.
constexpr int CASTLING_AS_KING_MOVE = std::size(CASTLING_FORMS);

constexpr struct {
    std::string_view before, after;
} PROMOTION_FORMS[] = {{"=", ""}, {"", ""}, {"/", ""}, {"(", ")"}};

// The values of EPD_FROM_FILE and EPD_FROM_RANK.
enum OriginForm { WHEN_NEEDED, ALWAYS, WITH_THE_OTHER, ORIGIN_FORMS };

// A coordinate that is needed to tell two moves apart is shown in every form; the form only adds
// it where it could be left out.
bool ShowsCoordinate(int form, bool needed, bool other_needed) {
    return needed || form == ALWAYS || (form == WITH_THE_OTHER && other_needed);
}

std::string Origin(const EPDMove& move, const EPDSANStyle& style) {
    const EPDMoveFlags& flags = move.flags;
    const std::string square = EPDSquareName(move.from_square);
    std::string text;
    // A pawn has no letter and names its file instead. For e2-e4 this gives e, and Destination
    // adds just the 4.
    if (move.moving.kind == EPDKind::Pawn) {
        text += square[0];
    } else {
        text += EPDPieceLetter(move.moving.kind);
        if (ShowsCoordinate(style[EPD_FROM_FILE], flags.san_file, flags.san_rank))
            text += square[0];
    }
    if (ShowsCoordinate(style[EPD_FROM_RANK], flags.san_rank, flags.san_file)) text += square[1];
    return text;
}

std::string_view Separator(const EPDMove& move, const EPDSANStyle& style) {
    if (move.is_capture()) return CAPTURE_MARKS[style[EPD_CAPTURE_MARK]];
    return style[EPD_QUIET_SEPARATOR] ? "-" : "";
}

std::string Destination(const EPDMove& move, const EPDSANStyle& style) {
    std::string text = EPDSquareName(move.to_square);
    if (move.moving.kind != EPDKind::Pawn) return text;

    // Shortens exd5 to exd. The text is then one character long, so the next test, which reads the
    // second one, must apply to pushes only.
    if (move.is_capture() && style[EPD_PAWN_CAPTURE_TARGET]) text = text[0];
    // A push has named its file already.
    if (!move.is_capture() && style[EPD_FROM_FILE] != ALWAYS) text = text[1];
    if (move.special == EPDSpecial::EnPassant && style[EPD_EP_SUFFIX]) text += "ep";
    if (move.is_promotion()) {
        const auto& form = PROMOTION_FORMS[style[EPD_PROMOTION_FORM]];
        text.append(form.before).append(1, EPDPieceLetter(move.promotion)).append(form.after);
    }
    return text;
}

// Mate is tested first, so a move flagged as both mate and check gets the mate mark alone.
std::string_view Outcome(const EPDMove& move, const EPDSANStyle& style) {
    if (move.flags.mate) return MATE_MARKS[style[EPD_MATE_MARK]];
    if (move.flags.check) return CHECK_MARKS[style[EPD_CHECK_MARK]];
    return move.flags.stalemate && style[EPD_STALEMATE_MARK] ? "=" : "";
}

// The first style in which the move is written as the text. A lower-case style matches any case.
std::optional<EPDSANStyle> FirstMatchingStyle(const EPDMove& move, std::string_view text,
                                              std::string_view lower_case_text) {
    const EPDSANStyle radices = EPDSANRadices(move);
    EPDSANStyle style{};
    do {
        const std::string_view wanted = style[EPD_LOWER_CASE] ? lower_case_text : text;
        // Styles are tried in counting order, so the first match is also the earliest that
        // ComesBefore knows for this move.
        if (EPDSANEncodeStyled(move, style) == wanted) return style;
    } while (!EPDSANStyleNext(style, radices));
    return std::nullopt;
}

// Compares from the last choice down to the first, because EPDSANStyleNext turns the first choice
// fastest and so gives it the least weight. The two must agree on this.
bool ComesBefore(const EPDSANStyle& a, const EPDSANStyle& b) {
    return std::lexicographical_compare(a.rbegin(), a.rend(), b.rbegin(), b.rend());
}

}  // namespace

// Says how many values of each choice are tried for this move. A radix of 1 leaves only the zero.
// A quiet knight move without flags has 2 cases, 2 separators, 3 file forms and 3 rank forms,
// which makes 36 styles.
EPDSANStyle EPDSANRadices(const EPDMove& move) {
    const bool pawn_capture = move.moving.kind == EPDKind::Pawn && move.is_capture();
    EPDSANStyle radices;
    radices.fill(1);
    radices[EPD_LOWER_CASE] = 2;
    if (move.is_capture()) radices[EPD_CAPTURE_MARK] = std::size(CAPTURE_MARKS);
    // Outcome does not look at the check mark of a mate, so trying its values would only repeat
    // the same texts.
    if (move.flags.check && !move.flags.mate) radices[EPD_CHECK_MARK] = std::size(CHECK_MARKS);
    if (move.special == EPDSpecial::Castling)
        radices[EPD_CASTLING_FORM] = CASTLING_AS_KING_MOVE + 1;
    if (move.is_promotion()) radices[EPD_PROMOTION_FORM] = std::size(PROMOTION_FORMS);
    if (pawn_capture) radices[EPD_PAWN_CAPTURE_TARGET] = 2;
    if (move.flags.mate) radices[EPD_MATE_MARK] = std::size(MATE_MARKS);
    if (move.special == EPDSpecial::EnPassant) radices[EPD_EP_SUFFIX] = 2;
    if (move.flags.stalemate) radices[EPD_STALEMATE_MARK] = 2;
    if (!move.is_capture()) radices[EPD_QUIET_SEPARATOR] = 2;
    // A needed file is shown in every form, so further forms would change nothing here.
    if (!move.flags.san_file) radices[EPD_FROM_FILE] = ORIGIN_FORMS;
    if (!move.flags.san_rank) radices[EPD_FROM_RANK] = ORIGIN_FORMS;
    return radices;
}

// Counts like an odometer whose first wheel is the fastest: with radices 2 and 3, the style 1, 0
// is followed by 0, 1. True means that all wheels are back at zero and every style has been seen.
bool EPDSANStyleNext(EPDSANStyle& style, const EPDSANStyle& radices) {
    for (int choice = 0; choice < EPD_SAN_CHOICES; ++choice) {
        if (++style[choice] < radices[choice]) return false;
        style[choice] = 0;
    }
    return true;
}

std::string EPDSANEncodeStyled(const EPDMove& move, const EPDSANStyle& style) {
    std::string text;
    if (move.special == EPDSpecial::Castling && style[EPD_CASTLING_FORM] != CASTLING_AS_KING_MOVE) {
        const auto& form = CASTLING_FORMS[style[EPD_CASTLING_FORM]];
        // The king ends on a higher square on the king's side: from e1 = 4 to g1 = 6, against c1 =
        // 2.
        text = move.to_square > move.from_square ? form.king_side : form.queen_side;
    } else {
        text = Origin(move, style).append(Separator(move, style)).append(Destination(move, style));
    }
    text += Outcome(move, style);
    // Lower case is applied to the finished text, so it also reaches piece letters, promotions and
    // castling.
    return style[EPD_LOWER_CASE] ? EPDLowerCase(text) : text;
}

std::string EPDSANEncode(const EPDMove& move) {
    return EPDSANEncodeStyled(move, {});
}

// Each move runs only through the few styles that it can show. Trying every style of the whole
// list on every move would take millions of encodings to refuse one text.
std::optional<EPDMove> EPDSANDecode(const EPDMoveList& legal_moves, std::string_view text) {
    const std::string lower_case_text = EPDLowerCase(text);
    std::optional<EPDMove> best;
    EPDSANStyle best_style{};
    for (const EPDMove& move : legal_moves) {
        const auto style = FirstMatchingStyle(move, text, lower_case_text);
        // The text bc3 can be a pawn capture without a mark or a bishop move in lower case, and
        // the earlier style decides. The comparison is strict, so between equal styles the move
        // that comes first in the list stays.
        if (style && (!best || ComesBefore(*style, best_style))) {
            best = move;
            best_style = *style;
        }
    }
    return best;
}

// Generates the moves anew on each call; a caller with several texts for one position does better
// with the other overload, as EPDRepairMoves does.
std::optional<EPDMove> EPDSANDecode(const EPDPosition& position, std::string_view text) {
    return EPDSANDecode(EPDGenerateLegal(position), text);
}
