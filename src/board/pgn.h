// Reads PGN text game by game. A game has nothing but its own tags: its start, too, is its FEN tag
// or else the usual array.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "board/fen.h"
#include "board/pgn_scanner.h"
#include "common/search_block.h"

struct PgnGame {
    std::map<std::string, std::string> tags;  // those that are read
    std::int64_t line;                        // on which it begins
    bool tagged = false;                      // only the first game of a text can be without tags

    std::string Tag(const std::string& name, const std::string& fallback = "") const {
        return tags.contains(name) ? tags.at(name) : fallback;
    }
};

// Called before each item is asked for, so that a person typing the text can be prompted.
using PgnPrompt = std::function<void()>;

// Asks its source for no more than it needs, so a person may be typing the text.
class PgnReader {
public:
    explicit PgnReader(PgnSource source) : scanner_(std::move(source)) {}
    // Gives tags and tokens only, each after its own prompt.
    PgnReader(PgnSource source, PgnPrompt prompt)
        : scanner_(std::move(source), false), prompt_(std::move(prompt)) {}

    // Skips what is left of the current game.
    std::optional<PgnGame> NextGame();

    // The next token of the current game, or null at its end. It lasts until the next call.
    const PgnItem* NextToken();

    // The next suggestion, if one comes before the next token.
    const PgnItem* NextSuggestion() { return TakeIf(PgnItem::Suggestion); }

    const PgnItem& Peek();

private:
    const PgnItem* TakeIf(PgnItem::Kind kind);

    PgnScanner scanner_;
    PgnPrompt prompt_;
    PgnItem next_{PgnItem::End, 0};
    bool has_next_ = false;
    PgnItem taken_{PgnItem::End, 0};
    bool in_game_ = false;
};

// A FEN tag that is refused is reported.
std::optional<FenPosition> StartOfGame(const PgnGame& game);

// The legal move of the game position that the token names, or NO_MOVE.
Move PgnTokenToMove(SearchBlock& block, std::string_view token, Colour side);

// Could the token be a result, or another of those that claim to be no move?
bool IsResultLike(std::string_view token);

// A tag's value as it stands between the quotes: quotes and backslashes are escaped.
std::string EscapeTagValue(std::string_view value);
