#include "board/pgn.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "board/notation.h"
#include "common/output.h"

namespace {

// The tags that anything here reads. A game keeps no others, so that a file of countless tags, or a
// line of them, costs no more memory than these.
constexpr std::array<std::string_view, 10> KEPT_TAGS = {
    "Event", "Site", "Date", "Round", "White", "WhiteElo", "Black", "BlackElo", "Result", "FEN"};

}  // namespace

const PgnItem& PgnReader::Peek() {
    if (!has_next_) {
        if (prompt_) prompt_();
        scanner_.ReadPgnItem(next_);
    }
    has_next_ = true;
    return next_;
}

const PgnItem* PgnReader::TakeIf(PgnItem::Kind kind) {
    if (Peek().kind != kind) return nullptr;
    std::swap(next_, taken_);
    has_next_ = false;
    return &taken_;
}

const PgnItem* PgnReader::NextToken() {
    while (NextSuggestion()) continue;
    return TakeIf(PgnItem::Token);
}

std::optional<PgnGame> PgnReader::NextGame() {
    while (in_game_ && NextToken()) continue;
    while (NextSuggestion()) continue;
    if (Peek().kind == PgnItem::End) return std::nullopt;

    in_game_ = true;
    PgnGame game{{}, Peek().line};
    // A second Event tag shows that the game has no movetext at all.
    while (Peek().kind == PgnItem::Tag &&
           !(Peek().text == "Event" && game.tags.contains("Event"))) {
        const PgnItem* const tag = TakeIf(PgnItem::Tag);
        game.tagged = true;
        if (std::ranges::find(KEPT_TAGS, tag->text) != KEPT_TAGS.end()) {
            game.tags[tag->text] = tag->value;
        }
        while (NextSuggestion()) continue;
    }
    return game;
}

std::optional<FenPosition> StartOfGame(const PgnGame& game) {
    static const FenPosition standard = *ParseFen(STANDARD_FEN);
    if (!game.tags.contains("FEN")) return standard;
    const auto start = ParseFen(game.Tag("FEN"));
    if (!start) {
        PrintMasked(SHOW_ALWAYS, "ERROR!  FEN \"%s\" is illegal (game at line %d)\n",
                    game.Tag("FEN"), game.line);
    }
    return start;
}

namespace {

// Faster than a search for each character in a list of them.
bool IsNumberCharacter(char c) {
    return (c >= '0' && c <= '9') || c == '.' || c == '/' || c == '-';
}

}  // namespace

Move PgnTokenToMove(SearchBlock& block, std::string_view token, Colour side) {
    if (!token.starts_with("0-0")) {
        token.remove_prefix(std::ranges::find_if_not(token, IsNumberCharacter) - token.begin());
        if (token.empty() || !std::isalpha(static_cast<unsigned char>(token[0]))) return NO_MOVE;
    }
    return SanToMove(block, token, GAME_PLY, side, OnError::Silent);
}

bool IsResultLike(std::string_view token) {
    const auto is_result_character = [](char c) { return IsNumberCharacter(c) || c == '*'; };
    return std::ranges::all_of(token, is_result_character) && !token.starts_with("0-0");
}

std::string EscapeTagValue(std::string_view value) {
    std::string escaped;
    for (const char c : value) {
        if (c == '\\' || c == '"') escaped += '\\';
        escaped += c;
    }
    return escaped;
}
