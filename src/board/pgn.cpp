#include "board/pgn.h"

#include <cctype>
#include <utility>

#include "board/notation.h"
#include "common/output.h"

const PgnItem& PgnReader::Peek() {
    if (!next_) next_ = scanner_.ReadPgnItem();
    return *next_;
}

std::optional<PgnItem> PgnReader::TakeIf(PgnItem::Kind kind) {
    if (Peek().kind != kind) return std::nullopt;
    return std::exchange(next_, std::nullopt);
}

std::optional<PgnItem> PgnReader::NextToken() {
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
        PgnItem tag = *TakeIf(PgnItem::Tag);
        game.tags[tag.text] = std::move(tag.value);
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

Move PgnTokenToMove(SearchBlock& block, std::string_view token, Colour side) {
    if (!token.starts_with("0-0")) {
        token.remove_prefix(std::min(token.find_first_not_of("0123456789./-"), token.size()));
        if (token.empty() || !std::isalpha(static_cast<unsigned char>(token[0]))) return NO_MOVE;
    }
    return SanToMove(block, token, GAME_PLY, side, OnError::Silent);
}

bool IsResultLike(std::string_view token) {
    return token.find_first_not_of("0123456789/-.*") == token.npos && !token.starts_with("0-0");
}
