/*
 * Runs the annotate commands on small PGN files in a scratch directory and checks the PGN, HTML
 * and LaTeX they write. A test stores its games, passes the command through Annotate, then reads
 * the result, whose name is the input's with .can, .html or .tex added. Where an external PGN
 * reader is configured, it also parses PGN output, as a check that does not depend on the strings
 * expected here.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "support/engine.h"

using testing::ContainsRegex;
using testing::HasSubstr;
using testing::Not;

namespace {

// Black overlooks the mate on f7; the variation in the file suggests a defence.
constexpr std::string_view SCHOLARS_MATE =
    "[Event \"Cup \\\"A\\\" & <b>\"]\n"
    "[Site \"Town_1 {50%}\"]\n"
    "[White \"Anna\"]\n"
    "[Black \"Ben\"]\n"
    "[Result \"1-0\"]\n"
    "\n"
    "1. e4 e5 2. Qh5 Nc6 3. Bc4 Nf6 (3... g6) 4. Qxf7# 1-0\n";

// The depth limit keeps every search short, so that the fixed time never runs out.
std::string Annotate(const ScratchDirectory& directory, std::string_view command) {
    // The limit goes first, as it has to be in force when the command starts. The command may hold
    // several lines parted by line feeds; the last needs none, since it is added here.
    return RunEngine(directory, "sd 4\n" + std::string(command) + "\n");
}

// What the program says of the file: besides a line for each game and the count, its complaints.
std::string PgnExtractReport(const ScratchDirectory& directory, const std::string& name) {
    ChildProcess child =
        StartChild({VANTOR_PGN_EXTRACT, "-o", "/dev/null", name}, directory.path());
    // Closed before the reading starts, so that a child which reads its input meets the end of it
    // instead of waiting.
    child.input.reset();
    std::string report;
    while (const auto line = ReadWholeLine(child.output.get())) report += *line + "\n";
    // Waited for only after the output has been read to its end: a child blocked on a full pipe
    // would not exit.
    EXPECT_EQ(WaitForChild(child), 0);
    return report;
}

// Another program finds every game, and nothing wrong.
void ExpectReadWithoutComplaint(const ScratchDirectory& directory, const std::string& name,
                                std::string_view count) {
    // The skip returns from this helper only. The calling test goes on with its remaining
    // expectations, though it is reported as skipped if none of them fails.
    if (std::string_view(VANTOR_PGN_EXTRACT).empty()) GTEST_SKIP() << "no pgn-extract";
    const std::string report = PgnExtractReport(directory, name);
    // The line feeds on both sides demand a line of its own, so that "1 game" cannot be found
    // inside "11 games".
    EXPECT_THAT(report, HasSubstr("\n" + std::string(count) + "\n"));
    // Some words lack their first letter so that either case matches: "rror" finds both "Error"
    // and "error".
    EXPECT_THAT(report, Not(ContainsRegex("Warning|rror|llegal|nknown|Missing|Line number")));
}

}  // namespace

TEST(Annotate, WritesTheBestLineAndThePlayedOneAsVariationsInPgn) {
    const ScratchDirectory directory;
    directory.Write("g.pgn", SCHOLARS_MATE);
    // The arguments are the side, the first move to annotate, the margin in pawns and the time
    // limit. They come back in the header below as black moves, +0.50 and 30.00.
    const std::string output = Annotate(directory, "annotate g.pgn b 3 0.5 30\nsavegame");
    const std::string pgn = directory.Read("g.pgn.can");

    EXPECT_THAT(output, HasSubstr("Black(3): Nf6\n"));
    EXPECT_THAT(pgn, HasSubstr("[Event \"Cup \\\"A\\\" & <b>\"]\n[Site \"Town_1 {50%}\"]\n"));
    EXPECT_THAT(pgn, HasSubstr("[Annotator \"Vantor v23.1 QZ\"]\n"
                               "{annotating only black moves.}\n"
                               "{using a scoring margin of +0.50 pawns.}\n"
                               "{search time limit is 30.00}\n\n"
                               "  1.      e4      e5\n"
                               "  2.     Qh5     Nc6\n"
                               "  3.     Bc4     Nf6\n"));
    // The played move loses at once; a better one follows it, and the suggestion last.
    // A line feed in the pattern stands for itself.
    EXPECT_THAT(pgn,
                ContainsRegex("\n {16}\\(\\{4:Mat01\\}  3\\. \\.\\.\\. Nf6 4\\. Qxf7# \\$18\\)\n"
                              " {16}\\(\\{4:[-+][0-9.]+\\}  3\\. \\.\\.\\. [^\n]* \\$1[0-9]\\)\n"
                              " {16}\\(\\{suggested 4:[-+][0-9.]+\\} g6 [^\n]* \\$1[0-9]\\)\n"
                              "  4\\.   Qxf7#\n {7}1-0 \n$"));
    ExpectReadWithoutComplaint(directory, "g.pgn.can", "1 game matched out of 1.");
    // The annotated game, which began at the usual array, is saved as one.
    EXPECT_THAT(output, HasSubstr("\n\n1. e4 e5 2. Qh5 Nc6 3. Bc4 Nf6 4. Qxf7# *\n"));
    EXPECT_THAT(output, Not(HasSubstr("[SetUp")));
}

TEST(Annotate, AnHtmlPageShowsTheBoardsWithPicturesThatShip) {
    const ScratchDirectory directory;
    directory.Write("a&b.pgn", SCHOLARS_MATE);
    // Here the side is chosen by a player's name from the tags, and 3-3 is a range of a single
    // move, which is why one diagram is expected below.
    Annotate(directory, "annotateh a&b.pgn Ben 3-3 0.5 30");
    const std::string html = directory.Read("a&b.pgn.html");

    EXPECT_THAT(html, HasSubstr("<HEAD><TITLE>a&amp;b.pgn.html</TITLE>\n"));
    EXPECT_THAT(html, HasSubstr("[Event \"Cup &quot;A&quot; &amp; &lt;b&gt;\"]<br>\n"));
    EXPECT_THAT(html, HasSubstr("{annotating for player Ben}<br>\n"));
    EXPECT_THAT(html, Not(HasSubstr("$18")));  // not a PGN mark
    EXPECT_THAT(html, HasSubstr(" +-)<br>\n"));
    // The position before Black's third move: the rook on a light a8, White's queen on h5.
    EXPECT_THAT(html, HasSubstr("<TR>\n<TD><IMG ALT=\"*R\" SRC=\"bitmaps/wbr.gif\"></TD>\n"
                                "<TD><IMG ALT=\" \" SRC=\"bitmaps/bsq.gif\"></TD>\n"));
    EXPECT_THAT(html, HasSubstr("<TD><IMG ALT=\"Q\" SRC=\"bitmaps/wwq.gif\"></TD>\n</TR>"));
    EXPECT_THAT(html, HasSubstr("<H2>Black to move.</H2>\n"));
    EXPECT_THAT(html, testing::EndsWith("       1-0 <br>\n<br>\n</BODY>\n</HTML>\n"));

    int pictures = 0;
    constexpr std::string_view SOURCE = "SRC=\"bitmaps/";
    for (auto at = html.find(SOURCE); at != html.npos; at = html.find(SOURCE, at + 1), ++pictures) {
        const auto begin = at + SOURCE.size();
        const std::string name = html.substr(begin, html.find('"', begin) - begin);
        EXPECT_TRUE(std::filesystem::exists(DataFile("bitmaps/" + name))) << name;
    }
    // One board of 8 by 8 squares, each with a picture, empty ones included.
    EXPECT_EQ(pictures, 64);
}

TEST(Annotate, ALatexDocumentEscapesTheTags) {
    const ScratchDirectory directory;
    directory.Write("g.pgn", SCHOLARS_MATE);
    Annotate(directory, "annotatet g.pgn b 3 0.5 30");
    const std::string tex = directory.Read("g.pgn.tex");

    EXPECT_THAT(tex, testing::StartsWith("\\documentclass[12pt,twocolumn]{article}\n"));
    // LaTeX gives the underscore, braces, percent sign and ampersand a meaning, so they get a
    // backslash; quotes and angle brackets stay, unlike in HTML. The game has no date or round,
    // which show as question marks.
    EXPECT_THAT(tex, HasSubstr("{\\em Town\\_1 \\{50\\%\\}, ????.??.??}\\\\\n"
                               "{\\small Cup \"A\" \\& <b>, Round: ?}\\\\\n"
                               "\\begin{mainline}{1-0}{Vantor v23.1 QZ}\n"));
    // The diagrams show the position before the move, and at the end.
    EXPECT_THAT(tex, HasSubstr("   {r*bqkbnr}\n   {pppp*ppp}\n   { *n* * *}\n   {* * p *Q}\n"));
    // A star is an empty dark square and a blank an empty light one: g8, left by the knight, is
    // blank, and e7, left by the pawn, is a star. The queen on f7 marks the final position.
    EXPECT_THAT(tex, HasSubstr("   {r*bqkb r}\n   {pppp*Qpp}\n   { *n* n *}\n"));
    EXPECT_THAT(tex, HasSubstr("   \\begin{variation}\\{4:Mat01\\}  3. ... Nf6 4. Qxf7# "
                               "\\wdecisive\n   \\end{variation}\n"));
    EXPECT_THAT(tex, testing::EndsWith("annotating only black moves.\\\\\n"
                                       "using a scoring margin of +0.50 pawns.\\\\\n"
                                       "search time limit is 30.00\\\\\n"
                                       " } \\end{flushright}\n\n\\end{document}\n"));
}

// Each game starts from its own tags and position: nothing is left from the game before, and a
// game whose position is refused is left out.
TEST(Annotate, EachGameStandsOnItsOwn) {
    const ScratchDirectory directory;
    // Three games: the mate, one with an empty board, and one that starts from its own position
    // with Black to move.
    directory.Write("g.pgn",
                    std::string(SCHOLARS_MATE) +
                        "\n[Event \"Bad\"]\n[FEN \"8/8/8/8/8/8/8/8 w - -\"]\n\n1. e4 *\n"
                        "\n[Event \"Ending\"]\n[FEN \"4k3/8/8/8/8/8/4P3/4K2R b K - 0 1\"]\n"
                        "\n1... Kd7 2. Rh7+ Ke6 *\n");
    // Neither remaining game reaches move 99, so no variation is written and the moves can be
    // compared as plain text.
    const std::string output = Annotate(directory, "annotate g.pgn w 99 0.5 30");
    const std::string pgn = directory.Read("g.pgn.can");

    EXPECT_THAT(output, HasSubstr("ERROR!  FEN \"8/8/8/8/8/8/8/8 w - -\" is illegal"));
    EXPECT_THAT(pgn, Not(HasSubstr("Bad")));
    // The third game's header follows straight on the first one's result. It has no Site tag, so a
    // question mark must stand there and not the first game's town.
    EXPECT_THAT(pgn, HasSubstr("\n       1-0 \n[Event \"Ending\"]\n[Site \"?\"]\n"));
    EXPECT_THAT(pgn, HasSubstr("[White \"?\"]\n[WhiteElo \"\"]\n[Black \"?\"]\n"));
    EXPECT_THAT(pgn, HasSubstr("[Result \"*\"]\n[SetUp \"1\"]\n"
                               "[FEN \"4k3/8/8/8/8/8/4P3/4K2R b K - 0 1\"]\n"));
    EXPECT_THAT(pgn, HasSubstr("\n  1.     ...     Kd7\n  2.    Rh7+     Ke6\n\n       * \n"));
    ExpectReadWithoutComplaint(directory, "g.pgn.can", "2 games matched out of 2.");
}

// A page or a document holds all the games of the file, and its end comes once, after the last.
TEST(Annotate, APageOrADocumentOfSeveralGamesEndsAfterTheLast) {
    const ScratchDirectory directory;
    directory.Write("g.pgn",
                    std::string(SCHOLARS_MATE) +
                        "\n[Event \"Second\"]\n[Result \"0-1\"]\n\n1. f3 e5 2. g4 Qh4# 0-1\n");
    Annotate(directory, "annotateh g.pgn b 1 0.5 30\nannotatet g.pgn b 1 0.5 30");
    const std::string html = directory.Read("g.pgn.html");
    const std::string tex = directory.Read("g.pgn.tex");

    EXPECT_EQ(Occurrences(html, "</HTML>"), 1);
    EXPECT_THAT(html, HasSubstr("       1-0 <br>\n<br>\n[Event \"Second\"]<br>\n"));
    EXPECT_THAT(html, testing::EndsWith("       0-1 <br>\n<br>\n</BODY>\n</HTML>\n"));
    EXPECT_EQ(Occurrences(tex, "\\end{document}"), 1);
    // Each game closes its own mainline, while the document around them is closed once.
    EXPECT_EQ(Occurrences(tex, "\\end{mainline}"), 2);
    EXPECT_THAT(tex, HasSubstr(" } \\end{flushright}\\textbf{\\sc ? "));
    EXPECT_THAT(tex,
                testing::EndsWith("\\end{mainline}\n\\begin{flushright}{\\small annotating only "
                                  "black moves.\\\\\nusing a scoring margin of +0.50 pawns.\\\\\n"
                                  "search time limit is 30.00\\\\\n"
                                  " } \\end{flushright}\n\n\\end{document}\n"));
}

TEST(Annotate, ReportsWhatStopsIt) {
    const ScratchDirectory directory;
    directory.Write("g.pgn", SCHOLARS_MATE);
    // A directory that already has the output's name makes opening it for writing fail.
    std::filesystem::create_directory(directory.Path("d.pgn.can"));
    directory.Write("d.pgn", SCHOLARS_MATE);
    directory.Write("full.pgn", SCHOLARS_MATE);
    // On Linux this device can be opened, but writes to it fail for lack of space, so the failure
    // comes only after the output was opened.
    std::filesystem::create_symlink("/dev/full", directory.Path("full.pgn.can"));

    // All six commands go to one process, so an error must leave it able to take the next. The
    // first lacks its time, which gives the usage line.
    const std::string output = Annotate(directory,
                                        "annotate g.pgn b 3 0.5\n"
                                        "annotate none.pgn b 3 0.5 30\n"
                                        "annotate d.pgn b 3 0.5 30\n"
                                        "annotate g.pgn xb 3 0.5 30\n"
                                        "annotateh g.pgn Carl 3 0.5 30\n"
                                        "annotate full.pgn b 3 0.5 30");
    EXPECT_THAT(output, HasSubstr("usage: annotate <file> <color> <moves> <margin> <time> "
                                  "[nmoves]\n"));
    EXPECT_THAT(output, HasSubstr("unable to open none.pgn for input\n"));
    EXPECT_THAT(output, HasSubstr("unable to open d.pgn.can for output\n"));
    EXPECT_THAT(output, HasSubstr("invalid color specification, retry\n"));
    EXPECT_THAT(output, HasSubstr("Player name doesn't match any PGN name tag, retry\n"));
    EXPECT_THAT(output, HasSubstr("ERROR!  unable to write to full.pgn.can\n"));
    // The header is written before the colour is found wrong, and names no side for a wrong code.
    EXPECT_THAT(directory.Read("g.pgn.can"), Not(HasSubstr("annotating")));
    // The page ends after the settings: the unknown name stops the command before any move is
    // written.
    EXPECT_THAT(directory.Read("g.pgn.html"),
                testing::EndsWith("[Annotator \"Vantor v23.1 QZ\"]<br>\n"
                                  "{annotating for player Carl}<br>\n"
                                  "{using a scoring margin of +0.50 pawns.}<br>\n"
                                  "{search time limit is 30.00}<br>\n<br>\n"));
}
