/*
 * Turns a line of text into a record and a record back into a line. Reading works on a single view
 * that shrinks from the front: four fields fill the position, then operations are taken until
 * nothing is left, and the first piece that does not fit fails the whole line. Both directions
 * sort the operations, so lines that differ only in the order of distinct opcodes are encoded
 * alike.
 */
#include "epd/kit/line.h"

#include <algorithm>

#include "epd/kit/text.h"

namespace {

bool IsSpace(char c) {
    return EPD_WHITE_SPACE.find(c) != std::string_view::npos;
}

// Capital letters belong too, and the opcode keeps the case in which it was written.
bool IsInOpcode(char c) {
    c = EPDLowerCase(c);
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// The Take functions cut what they return from the front of the text.
std::string_view TakeWhile(std::string_view& text, bool (*belongs)(char)) {
    // The result is a view into the caller's line, not a copy, so whatever goes into a record is
    // first made a std::string.
    const std::string_view taken(text.begin(), std::find_if_not(text.begin(), text.end(), belongs));
    text.remove_prefix(taken.size());
    return taken;
}

bool Take(std::string_view& text, char wanted) {
    if (!text.starts_with(wanted)) return false;
    text.remove_prefix(1);
    return true;
}

// False when nothing else is left.
bool SkipSpace(std::string_view& text) {
    TakeWhile(text, IsSpace);
    return !text.empty();
}

std::string_view TakeField(std::string_view& text) {
    SkipSpace(text);
    return TakeWhile(text, [](char c) { return !IsSpace(c); });
}

// A quoted operand may hold spaces and semicolons and ends at the next quote, as there is no
// escape for one. Null when that closing quote is missing.
std::optional<EPDOperand> TakeOperand(std::string_view& text) {
    if (!Take(text, '"')) {
        // TakeOperation calls this at a character that is neither space nor semicolon, so at least
        // one character is taken and its loop moves on.
        return {{std::string(TakeWhile(text, [](char c) { return !IsSpace(c) && c != ';'; }))}};
    }
    const std::string_view quoted = TakeWhile(text, [](char c) { return c != '"'; });
    if (!Take(text, '"')) return std::nullopt;
    return {{.text = std::string(quoted), .quoted = true}};
}

// The text bm Nf3 "a;b"; gives the opcode bm with the operands Nf3 and a;b, the second marked as
// quoted. Null when the opcode is empty or the text ends before a semicolon.
std::optional<EPDOperation> TakeOperation(std::string_view& text) {
    EPDOperation operation{std::string(TakeWhile(text, IsInOpcode))};
    if (operation.opcode.empty()) return std::nullopt;
    while (SkipSpace(text)) {
        if (Take(text, ';')) return operation;
        auto operand = TakeOperand(text);
        if (!operand) break;
        operation.operands.push_back(std::move(*operand));
    }
    return std::nullopt;
}

// By colour, then by kind.
constexpr std::string_view MAN_LETTERS = "PNBRQKpnbrqk";
constexpr std::size_t KINDS = EPD_PIECE_LETTERS.size();

bool ReadRank(std::string_view text, int rank, EPDPosition& position) {
    int file = 0;
    for (const char c : text) {
        // Tested before every character, so that EPDSquareAt is not asked for a file beyond the
        // board, whose -1 would then index the array.
        if (file >= EPD_WIDTH) return false;
        if (c >= '1' && c <= '8') {
            file += c - '0';
            continue;
        }
        const std::size_t man = MAN_LETTERS.find(c);
        if (man == MAN_LETTERS.npos) return false;
        // The letter n is found at 7: 7 / 6 = 1 is Black and 7 % 6 = 1 is Knight. This relies on
        // the order of both enums.
        position.board[EPDSquareAt(file++, rank)] = {static_cast<EPDColor>(man / KINDS),
                                                     static_cast<EPDKind>(man % KINDS)};
    }
    // Refuses a rank that is too short, and also one whose last digit ran past the edge, such as
    // 72, which ends at 9.
    return file == EPD_WIDTH;
}

// The text starts with the eighth rank, so the ranks count down. When a slash is missing, a later
// rank gets an empty text and fails with file 0.
bool ReadPlacement(std::string_view field, EPDPosition& position) {
    for (int rank = EPD_WIDTH - 1; rank >= 0; --rank) {
        if (!ReadRank(TakeWhile(field, [](char c) { return c != '/'; }), rank, position))
            return false;
        if (rank > 0) Take(field, '/');
    }
    // Whatever follows the eighth rank read, even a slash, makes the field invalid.
    return field.empty();
}

// The colour is set even for a letter that is refused, which does no harm because EPDDecode then
// drops the record.
bool ReadActiveColor(std::string_view field, EPDPosition& position) {
    const std::string letter = EPDLowerCase(field);
    position.active_color = letter == "w" ? EPDColor::White : EPDColor::Black;
    return letter == "w" || letter == "b";
}

// Letters are accepted once each and in the order of EPD_CASTLINGS: Kq passes, but qK leaves the K
// behind and fails. An empty field fails as well, since no right was set.
bool ReadCastling(std::string_view field, EPDPosition& position) {
    if (field == "-") return true;
    for (const EPDCastling& castling : EPD_CASTLINGS) {
        if (Take(field, castling.letter)) position.castling |= castling.right;
    }
    return position.castling != 0 && field.empty();
}

bool ReadEnPassant(std::string_view field, EPDPosition& position) {
    position.ep_square = EPDSquareNamed(EPDLowerCase(field));
    // A dash names no square either, so it has to be told apart from a bad name here.
    return position.ep_square != EPD_NO_SQUARE || field == "-";
}

std::string RankText(const EPDPosition& position, int rank) {
    std::string text;
    bool in_gap = false;
    for (int file = 0; file < EPD_WIDTH; ++file) {
        const EPDMan man = position.board[EPDSquareAt(file, rank)];
        if (man != EPD_VACANT) {
            const char letter = EPDPieceLetter(man.kind);
            text += man.color == EPDColor::White ? letter : EPDLowerCase(letter);
        } else if (in_gap) {
            // A run of vacant squares is counted up in its last digit. It cannot pass 8, so it
            // stays a single character.
            ++text.back();
        } else {
            text += '1';
        }
        in_gap = man == EPD_VACANT;
    }
    return text;
}

std::string CastlingText(const EPDPosition& position) {
    std::string text;
    for (const EPDCastling& castling : EPD_CASTLINGS) {
        if (position.castling & castling.right) text += castling.letter;
    }
    return text.empty() ? "-" : text;
}

}  // namespace

std::optional<EPDRecord> EPDDecode(std::string_view line) {
    EPDRecord record;
    // Each reader takes the next field of the line, so their order here is the order of the fields
    // in the text.
    for (const auto read : {ReadPlacement, ReadActiveColor, ReadCastling, ReadEnPassant}) {
        if (!read(TakeField(line), record.position)) return std::nullopt;
    }
    // The counters at the end of a FEN line do not pass: in "0 1" the 0 is read as an opcode and
    // the 1 as its operand, and the semicolon is missing.
    while (SkipSpace(line)) {
        auto operation = TakeOperation(line);
        if (!operation) return std::nullopt;
        record.operations.push_back(std::move(*operation));
    }
    EPDSortOperations(record);
    return record;
}

// The record is taken by value because it is sorted before it is written.
std::string EPDEncode(EPDRecord record) {
    EPDSortOperations(record);
    std::string line = EPDPositionText(record.position);
    for (const EPDOperation& operation : record.operations) {
        line += ' ' + operation.opcode;
        for (const EPDOperand& operand : operation.operands) {
            line += operand.quoted ? " \"" + operand.text + '"' : ' ' + operand.text;
        }
        line += ';';
    }
    return line;
}

std::string EPDPositionText(const EPDPosition& position) {
    std::string placement = RankText(position, EPD_WIDTH - 1);
    for (int rank = EPD_WIDTH - 2; rank >= 0; --rank) placement += '/' + RankText(position, rank);
    const std::string color = position.active_color == EPDColor::White ? "w" : "b";
    const std::string ep =
        position.ep_square == EPD_NO_SQUARE ? "-" : EPDSquareName(position.ep_square);
    return placement + ' ' + color + ' ' + CastlingText(position) + ' ' + ep;
}
