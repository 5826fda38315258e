/*
 * Feeds PGN text to the scanner and the game reader and compares what comes out with one flat
 * string per case. Items drains a scanner until it returns End, and the reader tests alternate
 * NextGame with NextToken. The flat strings fix the order of the items as well as their text.
 */
#include "board/pgn.h"

#include <gmock/gmock.h>

#include "common/format.h"
#include "support/positions.h"

namespace {

// One character at a time, so that every token is cut between two pieces.
PgnSource Trickle(const std::string& text) {
    // At the end of the text substr yields an empty piece, which marks the end of the source. One
    // more call would throw std::out_of_range, so a reader has to stop there.
    return [text, at = std::size_t{0}]() mutable { return text.substr(at++, 1); };
}

std::string Items(const std::string& text) {
    PgnScanner scanner(Trickle(text));
    std::string items;
    PgnItem item{PgnItem::End, 0};
    for (scanner.ReadPgnItem(item); item.kind != PgnItem::End; scanner.ReadPgnItem(item)) {
        if (!items.empty()) items += ' ';
        if (item.kind == PgnItem::Tag) items += Format("[%s=%s]", item.text, item.value);
        if (item.kind == PgnItem::Suggestion) items += Format("<%s>", item.text);
        if (item.kind == PgnItem::Token) items += item.text;
        if (item.play_percent) items += Format("@%d", item.play_percent);
    }
    return items;
}

}  // namespace

TEST(Pgn, TextIsCutIntoItems) {
    // A variation gives only its first move, and a bracket inside a comment, as in {:-)}, neither
    // opens nor closes one. A play percentage goes to the move before the comment: Nf3 keeps 7,
    // and the 9 of the next comment is dropped.
    const std::pair<std::string, std::string> cases[] = {
        {"1. e4 12...Nf6 3.0-0 0-0-0+ O-O $14 Qd1!?$2 1-0 1/2-1/2 *",
         "e4 Nf6 0-0 0-0-0+ O-O Qd1!? 1-0 1/2-1/2 *"},
        {"e4 (1. d4 (c4) d5 {:-)}) e5{a (b}Nf3(2.Bc4)Nc6", "e4 <d4> e5 <a> Nf3 <Bc4> Nc6"},
        {"e4 {[%clk 0:01]} e5 {play 40} Nf3 {x play7}\n{play 9} a6 {play 5\n}",
         "e4 e5@40 <play> Nf3@7 <x> <play> a6 <play>"},
        {"\xEF\xBB\xBF[Event \"a \\\"b\\\" ]\\\\\"]\r\n[ White\"x\"] [FEN \"y\"]1.e4 [z] e5",
         "[Event=a \"b\" ]\\] [White=x] [FEN=y] e4 e5"},
        {"[Event]\n[Site \"open\ne4", "[=] [=open] e4"},
        {"e4 ; d4 {\n% c4 (\ne5 ) } (; )\n) Nf3 { never closed", "e4 e5 Nf3"},
    };
    for (const auto& [text, items] : cases) EXPECT_EQ(Items(text), items) << text;
}

TEST(Pgn, AnEndlessCommentIsClosedByForce) {
    std::string items;
    // 99 line breaks come before "in" and the hundredth after it. That one closes the comment, so
    // "out" is read as a move.
    const std::string output =
        OutputOf([&] { items = Items("\ne4 {" + std::string(99, '\n') + "in\nout"); });
    EXPECT_EQ(items, "e4 <in> out");
    EXPECT_EQ(output, "ERROR.  comment spans over 100 lines, starting at line 2\n");
}

TEST(Pgn, EachGameHasOnlyItsOwnTags) {
    // The test never asks for e5, so NextGame has to skip it. A second Event tag ends game 3
    // without a move, while the comments between the tags of game 4 do not split it.
    PgnReader reader(
        Trickle("[Event \"A\"][EventDate \"1\"][FEN \"f\"] e4 e5\n[FEN \"g\"] *\n"
                "[Event \"B\"]\n[Event \"C\"] {x} [White \"w\"] {y} d4"));
    std::string games;
    while (const auto game = reader.NextGame()) {
        const auto first = reader.NextToken();
        games += Format("%d:%s%s%s/%s ", game->line, game->Tag("Event"), game->Tag("FEN"),
                        game->Tag("White"), first ? first->text : "");
    }
    EXPECT_EQ(games, "1:Af/e4 2:g/* 3:B/ 4:Cw/d4 ");
}

// Only the tags that are read are kept, so that no line of tags fills the memory.
TEST(Pgn, AGameKeepsOnlyTheTagsThatAreRead) {
    std::string tags = "[White \"w\"]";
    for (int tag = 0; tag < 1000; ++tag) tags += Format("[Tag%d \"v\"]", tag);
    PgnReader reader(Trickle(tags + "[Black \"b\"] e4"));
    const auto game = reader.NextGame();
    ASSERT_TRUE(game);
    EXPECT_TRUE(game->tagged);
    EXPECT_EQ(game->tags, (std::map<std::string, std::string>{{"Black", "b"}, {"White", "w"}}));
}
