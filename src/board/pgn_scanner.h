// Cuts PGN text into tags and move tokens, and steps over comments, variations and glyphs. It holds
// one piece of the text at a time, so neither a line nor a file can be too long for it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>

// Gives the next piece of the text, line feeds included. An empty piece ends it.
using PgnSource = std::function<std::string()>;

PgnSource FileSource(std::FILE* file);

struct PgnItem {
    enum Kind {
        Tag,
        Token,       // a move without its number, or a result
        Suggestion,  // the first word in a comment or a variation that might be a move
        End,
    };

    Kind kind;
    std::int64_t line;
    std::string text{};    // of a tag, its name
    std::string value{};   // of a tag
    int play_percent = 0;  // from a comment such as {play 30} behind a token
};

class PgnScanner {
public:
    // Without suggestions, a comment or a variation is passed over whole.
    explicit PgnScanner(PgnSource source, bool suggests = true)
        : source_(std::move(source)), suggests_(suggests) {}

    // Overwrites the item; its texts keep their memory for the next one.
    void ReadPgnItem(PgnItem& item);

private:
    struct Group {
        std::optional<PgnItem> suggestion;
        std::optional<int> play_percent;
    };

    bool Refill();
    int Peek();  // EOF at the end
    void Advance();
    bool Take(char expected);
    // Appends what it takes to the text, up to a limit; with no text, it skips.
    template <typename Predicate>
    void TakeWhile(Predicate accepts, std::string* text = nullptr);

    void ReadTagValue(std::string& value);
    bool ReadTag(PgnItem& tag);
    bool ReadToken(PgnItem& token);
    Group ReadGroup();

    PgnSource source_;
    bool suggests_;
    std::string piece_;
    std::size_t position_ = 0;
    bool ended_ = false;
    std::int64_t line_ = 1;
    bool at_line_start_ = true;
    std::optional<PgnItem> waiting_;  // found while looking behind a token for its percentage
};
