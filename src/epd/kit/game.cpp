/*
 * Records a game move by move and writes it as PGN: the tag pairs, an empty line, then the wrapped
 * movetext. Each move is stored with the position before it, from which the movetext takes the
 * move numbers. Tags and result are found by name through their index in the name tables.
 */
#include "epd/kit/game.h"

#include "epd/kit/san.h"
#include "epd/kit/text.h"

namespace {

std::string Escaped(std::string_view value) {
    std::string escaped;
    for (const char c : value) {
        // Quotes and backslashes would otherwise end or distort the quoted tag value: a"b is
        // written as a\"b.
        if (c == '"' || c == '\\') escaped += '\\';
        escaped += c;
    }
    return escaped;
}

std::vector<std::string> MovetextTokens(const EPDGame& game) {
    std::vector<std::string> tokens;
    for (const auto& [move, position] : game.moves) {
        const bool white = position.active_color == EPDColor::White;
        // Black's moves get a number only at the start of the movetext: a game that begins with
        // Black's move 12 opens with "12." and "...".
        if (white || tokens.empty()) {
            tokens.push_back(std::to_string(position.fullmove_number) + '.');
            if (!white) tokens.emplace_back("...");
        }
        tokens.push_back(EPDSANEncode(move));
    }
    tokens.emplace_back(EPD_RESULT_NAMES[static_cast<int>(game.result)]);
    return tokens;
}

}  // namespace

std::optional<std::size_t> EPDTagIndex(std::string_view name) {
    return EPDIndexOf(EPD_TAG_NAMES, name);
}

std::optional<EPDResult> EPDResultNamed(std::string_view name) {
    const auto index = EPDIndexOf(EPD_RESULT_NAMES, name);
    if (!index) return std::nullopt;
    // The index is the enum's value, so EPD_RESULT_NAMES must keep the order of EPDResult.
    return static_cast<EPDResult>(*index);
}

void EPDGameAddMove(EPDGame& game, const EPDMove& move) {
    // The old position must be stored before the next line replaces it. Legality is not checked
    // here.
    game.moves.push_back({move, game.position});
    game.position = EPDExecute(game.position, move);
}

std::string EPDGameTagPair(const EPDGame& game, std::size_t tag) {
    return '[' + std::string(EPD_TAG_NAMES[tag]) + " \"" + Escaped(game.tags[tag]) + "\"]\n";
}

std::string EPDGameTagSection(const EPDGame& game) {
    std::string section;
    for (std::size_t tag = 0; tag < game.tags.size(); ++tag) section += EPDGameTagPair(game, tag);
    return section;
}

std::string EPDGameMovetext(const EPDGame& game) {
    return EPDWrapWords(MovetextTokens(game));
}

std::string EPDGamePGN(const EPDGame& game) {
    return EPDGameTagSection(game) + '\n' + EPDGameMovetext(game) + '\n';
}
