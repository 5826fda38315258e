/*
 * Checks how scores, text and lines of play are written into an annotated game in its three forms,
 * PGN, HTML and LaTeX. The first two tests compare plain conversions with literals. The last
 * builds a line of play on the shared root_block and formats it with and without move numbers.
 */
#include "driver/tools/annotate.h"

#include <gmock/gmock.h>

#include "board/fen.h"
#include "board/make_move.h"
#include "board/notation.h"
#include "common/game.h"
#include "common/output.h"
#include "support/search.h"

TEST(Annotation, MarksAScoreByHowWellWhiteStands) {
    struct Case {
        Score white_view;
        std::string_view pgn, html, latex;
    };
    // The cases sit on both sides of the limits 30, 70 and 150, and a score right on a limit gets
    // the milder mark: 150 is still $16, 151 is $18. The negative scores mirror this for Black.
    const Case cases[] = {
        {151, "$18", "+-", "\\wdecisive"},
        {150, "$16", "+/-", "\\wupperhand"},
        {71, "$16", "+/-", "\\wupperhand"},
        {70, "$14", "+=", "\\wbetter"},
        {31, "$14", "+=", "\\wbetter"},
        {30, "$10", "=", "\\equal"},
        {-30, "$10", "=", "\\equal"},
        {-31, "$15", "=+", "\\bbetter"},
        {-70, "$15", "=+", "\\bbetter"},
        {-71, "$17", "-/+", "\\bupperhand"},
        {-150, "$17", "-/+", "\\bupperhand"},
        {-151, "$19", "-+", "\\bdecisive"},
        {-MATE + 3, "$19", "-+", "\\bdecisive"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AnnotationScoreMark(c.white_view, WHITE, AnnotationForm::Pgn), c.pgn);
        // Negating the score and changing the side describes the same standing for White, so the
        // mark must not change.
        EXPECT_EQ(AnnotationScoreMark(-c.white_view, BLACK, AnnotationForm::Pgn), c.pgn);
        EXPECT_EQ(AnnotationScoreMark(c.white_view, WHITE, AnnotationForm::Html), c.html);
        EXPECT_EQ(AnnotationScoreMark(-c.white_view, BLACK, AnnotationForm::Latex), c.latex);
    }
}

TEST(Annotation, EscapesOutsideTextForEachForm) {
    // One text holds the special characters of all three forms, so each form is also seen to leave
    // alone what only the others escape. In LaTeX the braces that belong to \textbackslash{} must
    // not be escaped in their turn, while those of {d} must be.
    const std::string_view text = R"(a "b" \ <c> & {d} $1 #2 _3 %4 ^5 ~6)";
    EXPECT_EQ(EscapeForOutput(AnnotationForm::Pgn, text),
              R"(a \"b\" \\ <c> & {d} $1 #2 _3 %4 ^5 ~6)");
    EXPECT_EQ(EscapeForOutput(AnnotationForm::Html, text),
              R"(a &quot;b&quot; \ &lt;c&gt; &amp; {d} $1 #2 _3 %4 ^5 ~6)");
    EXPECT_EQ(EscapeForOutput(AnnotationForm::Latex, text),
              R"(a "b" \textbackslash{} <c> \& \{d\} \$1 \#2 \_3 \%4 \textasciicircum{}5 )"
              R"(\textasciitilde{}6)");
}

// The line is numbered from the game's move, and the position is as it was afterwards.
TEST(Annotation, WritesALineInSanWithMoveNumbers) {
    PrepareSearch("rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR b KQkq -");
    // The line is read and played from ROOT_PLY, so the game's status has to be there before the
    // first move is parsed.
    root_block.status[ROOT_PLY] = root_block.status[GAME_PLY];
    display_options = SHOW_MOVE_NUMBERS;
    move_number = 2;
    PrincipalVariation line{};
    const Move first = SanToMove(root_block, "Nc6", ROOT_PLY, BLACK, OnError::Report);
    line.path[ROOT_PLY] = first;
    // Nf3 can be read only with White to move after Nc6, so the first move is made for that and
    // then taken back, which leaves the board at the start of the line as the formatter expects
    // it.
    MakeMove(root_block, ROOT_PLY, first, BLACK);
    line.path[ROOT_PLY + 1] = SanToMove(root_block, "Nf3", ROOT_PLY + 1, WHITE, OnError::Report);
    UnmakeMove(root_block, ROOT_PLY, first, BLACK);
    // The length is the index of the last ply, not a count of moves.
    line.pathl = ROOT_PLY + 1;
    const std::string before =
        FormatFen({root_block.position.board, root_block.status[ROOT_PLY], BLACK});

    // Black begins the line, so move 2 is written with dots in White's place and Nf3 opens move 3.
    EXPECT_EQ(FormatAnnotationPv(root_block, BLACK, line), " 2. ... Nc6 3. Nf3");
    EXPECT_EQ(FormatFen({root_block.position.board, root_block.status[ROOT_PLY], BLACK}), before);
    display_options = 0;
    EXPECT_EQ(FormatAnnotationPv(root_block, BLACK, line), " Nc6 Nf3");
}
