/*
 * Cuts PGN text into tags, tokens, suggestions and an end mark. Text arrives in pieces, and a new
 * one is fetched only when the current one is used up; the low-level readers hide the seams and
 * track the line number and whether a line has just begun. ReadPgnItem picks a reader by the next
 * character and loops until something is worth returning. A comment that follows a token on its
 * line is read together with it, and its suggestion waits for the next call.
 */
#include "board/pgn_scanner.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "common/output.h"
#include "common/text.h"

namespace {

// Longer text is still consumed to its end, but the excess is not stored.
constexpr std::size_t MAX_WORD_LENGTH = 255;  // PGN allows no more, for a tag's value either
constexpr int MAX_GROUP_LINES = 100;          // beyond that, a closing bracket must be missing

// Lambdas, so that each loop over the text is compiled with its own test inside.
constexpr auto IsInLine = [](int c) { return c != EOF && c != '\n' && c != '\r'; };
constexpr auto IsBlank = [](int c) { return IsInLine(c) && c <= ' '; };
// Bytes arrive unsigned and EOF is negative, so the first test refuses the end of input and
// accepts bytes beyond ASCII.
constexpr auto IsWordCharacter = [](int c) {
    return c > ' ' && c != '{' && c != '}' && c != '(' && c != ')' && c != '[' && c != ']' &&
           c != ';' && c != '$' && c != '*';
};

bool StartsWithLetter(std::string_view word) {
    return !word.empty() && std::isalpha(static_cast<unsigned char>(word[0]));
}

// The zero of "0-0" is no part of the number in "12.0-0", and the one of "1-0" is no number at all.
std::string_view WithoutMoveNumber(std::string_view word) {
    const auto in_number = [](char c) { return c == '.' || (c >= '0' && c <= '9'); };
    // "12.0-0" counts 4 and keeps the last of them, "1.e4" counts 2 and becomes "e4", "1-0" counts
    // 1 and stays whole.
    const std::size_t length = std::ranges::find_if_not(word, in_number) - word.begin();
    if (length > 0 && word.substr(length - 1).starts_with("0-0")) return word.substr(length - 1);
    return length < 2 ? word : word.substr(length);
}

// How far a reader is inside comments and variations. Parentheses mean nothing in a comment.
struct Nesting {
    std::int64_t comments = 0;
    std::int64_t variations = 0;

    bool open() const { return comments > 0 || variations > 0; }
    void Note(int c) {
        // Comments nest, so "{a {b} c}" is a single group.
        if (c == '{') ++comments;
        if (c == '}' && comments > 0) --comments;
        if (c == '(' && comments == 0) ++variations;
        // Needs no lower bound: ReadGroup starts at an opening bracket and stops as soon as both
        // counts are zero.
        if (c == ')' && comments == 0) --variations;
    }
};

}  // namespace

PgnSource FileSource(std::FILE* file) {
    // The file is only borrowed and must stay open while the source is in use. At its end the
    // block shrinks to nothing, which Refill takes as the end of the text.
    return [file] {
        constexpr std::size_t BLOCK_SIZE = 65536;
        std::string block(BLOCK_SIZE, '\0');
        block.resize(std::fread(block.data(), 1, block.size(), file));
        return block;
    };
}

bool PgnScanner::Refill() {
    // After an empty piece the source is not called again.
    if (ended_) return false;
    piece_ = source_();
    position_ = 0;
    ended_ = piece_.empty();
    return !ended_;
}

int PgnScanner::Peek() {
    // Without the cast, a byte of 255 could be mistaken for EOF where char is signed.
    return position_ < piece_.size() || Refill() ? static_cast<unsigned char>(piece_[position_])
                                                 : EOF;
}

void PgnScanner::Advance() {
    // Reads without a bounds check, so a Peek that did not give EOF must come first.
    at_line_start_ = piece_[position_++] == '\n';
    line_ += at_line_start_;
}

bool PgnScanner::Take(char expected) {
    if (Peek() != expected) return false;
    Advance();
    return true;
}

// None of the tests accepts a line feed, so what it takes stays on one line.
template <typename Predicate>
void PgnScanner::TakeWhile(Predicate accepts, std::string* text) {
    // Each round takes a run from the current piece. Another round follows only if the run reached
    // the end of that piece, so a word split between two pieces is joined again.
    while (Peek() != EOF) {
        const std::size_t begin = position_;
        while (position_ < piece_.size() &&
               accepts(static_cast<unsigned char>(piece_[position_]))) {
            ++position_;
        }
        if (position_ == begin) return;
        at_line_start_ = false;
        if (text && text->size() < MAX_WORD_LENGTH) {
            text->append(piece_, begin,
                         std::min(position_ - begin, MAX_WORD_LENGTH - text->size()));
        }
        if (position_ < piece_.size()) return;
    }
}

void PgnScanner::ReadTagValue(std::string& value) {
    // Stopping at the line's end keeps a missing quote from swallowing the lines below.
    for (int c = Peek(); IsInLine(c) && c != '"'; c = Peek()) {
        Advance();
        if (c == '\\' && (Peek() == '"' || Peek() == '\\')) {
            // Replacing c drops the backslash, and the escaped quote is already consumed when the
            // loop looks for the closing one.
            c = Peek();
            Advance();
        }
        if (value.size() < MAX_WORD_LENGTH) value += static_cast<char>(c);
    }
}

// Gives a tag without a name for a line that only looks like one, and nothing for a bracket inside
// a line.
bool PgnScanner::ReadTag(PgnItem& tag) {
    // Saved now, because Advance clears the flag.
    const bool begins_line = at_line_start_;
    tag.kind = PgnItem::Tag;
    tag.line = line_;
    Advance();
    TakeWhile(IsBlank);
    std::string name;
    TakeWhile([](int c) { return IsWordCharacter(c) && c != '"'; }, &name);
    TakeWhile([](int c) { return IsInLine(c) && c != '"' && c != ']'; });
    if (Take('"')) {
        ReadTagValue(tag.value);
        // The name is handed over only after the closing quote, so an empty text marks a malformed
        // tag.
        if (Take('"')) tag.text = std::move(name);
    }
    // The "]" itself is left for ReadPgnItem, which steps over it.
    TakeWhile([](int c) { return IsInLine(c) && c != ']'; });
    return !tag.text.empty() || begins_line;
}

bool PgnScanner::ReadToken(PgnItem& token) {
    token.kind = PgnItem::Token;
    token.line = line_;
    TakeWhile(IsWordCharacter, &token.text);
    // WithoutMoveNumber returns a suffix, so the difference in length is what to cut in front: 6 -
    // 3 = 3 for "12.Nf3".
    token.text.erase(0, token.text.size() - WithoutMoveNumber(token.text).size());
    // Keeps moves, "0-0" and results such as "1-0", but drops bare numbers such as "12.".
    if (!StartsWithLetter(token.text) && !Contains(token.text, "-")) return false;

    TakeWhile(IsBlank);
    if (Peek() == '{') {
        Group comment = ReadGroup();
        // By now line_ is where the comment ended, so one that runs over several lines gives no
        // percentage.
        if (line_ == token.line) token.play_percent = comment.play_percent.value_or(0);
        // Overwrites nothing, as ReadPgnItem empties waiting_ before it reads on.
        if (suggests_) waiting_ = std::move(comment.suggestion);
    }
    return true;
}

PgnScanner::Group PgnScanner::ReadGroup() {
    constexpr std::string_view PLAY = "play";
    const std::int64_t first_line = line_;
    Group group;
    Nesting nesting;
    bool percentage_follows = false;
    const auto note_word = [&](std::string_view word) {
        const std::string_view move = WithoutMoveNumber(word);
        // Any word that begins with a letter qualifies, so a suggestion need not be a move.
        if (!group.suggestion && (StartsWithLetter(move) || move.starts_with("0-0"))) {
            group.suggestion = PgnItem{PgnItem::Suggestion, line_, std::string(move)};
        }
        if (group.play_percent) return;
        // The number may be attached or separate: "play85" is parsed at once, while "play" alone
        // makes the next word the number.
        if (const auto at = word.find(PLAY); at != word.npos && !percentage_follows) {
            word.remove_prefix(at + PLAY.size());
            percentage_follows = true;
        }
        if (percentage_follows && !word.empty()) group.play_percent = ParseInt(word);
    };

    do {
        const int c = Peek();
        // Input that ends inside a group discards what was noted, whereas the line limit below
        // keeps it.
        if (c == EOF) return {};
        if (line_ - first_line >= MAX_GROUP_LINES) {
            PrintMasked(SHOW_ALWAYS, "ERROR.  comment spans over %d lines, starting at line %d\n",
                        MAX_GROUP_LINES, first_line);
            break;
        }
        if (IsWordCharacter(c)) {
            std::string word;
            TakeWhile(IsWordCharacter, &word);
            note_word(word);
        } else if (c == ';' && nesting.comments == 0) {
            // Skipped whole, so that brackets in the rest of the line are not counted.
            TakeWhile(IsInLine);
        } else {
            nesting.Note(c);
            Advance();
        }
    } while (nesting.open());
    return group;
}

void PgnScanner::ReadPgnItem(PgnItem& item) {
    if (waiting_) {
        item = std::move(*waiting_);
        waiting_.reset();
        return;
    }
    for (bool found = false; !found;) {
        // Cleared in each round, since a rejected tag or number leaves its remains in the item.
        item.text.clear();
        item.value.clear();
        item.play_percent = 0;
        const int c = Peek();
        if (c == EOF) {
            item.kind = PgnItem::End;
            item.line = line_;
            found = true;
        } else if (c == '[') {
            found = ReadTag(item);
        } else if (c == '{' || c == '(') {
            std::optional<PgnItem> suggestion = ReadGroup().suggestion;
            found = suggests_ && suggestion.has_value();
            if (found) item = std::move(*suggestion);
        } else if (c == ';' || (c == '%' && at_line_start_)) {
            TakeWhile(IsInLine);
        } else if (IsWordCharacter(c)) {
            found = ReadToken(item);
        } else {
            if (c == '*') {
                item.kind = PgnItem::Token;
                item.line = line_;
                item.text = "*";
                found = true;
            }
            // Guarantees progress past characters that no reader takes. Of "$5", the sign is
            // skipped here and the number is then dropped by ReadToken.
            Advance();
        }
    }
}
