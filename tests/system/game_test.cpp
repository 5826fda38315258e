/*
 * Plays whole games against the engine as a subprocess, feeding it command lines and comparing
 * what it prints and which numbered game and log files it leaves. RunEngine takes the complete
 * input at once and shows the console's wording, while XboardEngine keeps one engine alive and
 * returns the output of each Exchange, so its position and settings carry over from call to call.
 * Tests that look at files share a ScratchDirectory with the engine. The helpers turn a listing
 * into one line of moves, build the expected file records and supply a long game without progress.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "common/format.h"
#include "common/text.h"
#include "support/engine.h"

using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

namespace {

// The moves that a "history" listing shows, one blank between them and "pass" for a pass.
std::string History(const std::string& output) {
    constexpr std::string_view HEADING = "white       black\n";
    // Only the first listing in the output is read, up to the "pong" that follows it. Without a
    // "pong", end is npos and the length stays far beyond the text, so substr takes all that is
    // left.
    const auto begin = output.find(HEADING);
    if (begin == std::string::npos) return "no history";
    const auto end = output.find("pong", begin);
    const Words words = TokenizeLine(
        std::string_view(output).substr(begin + HEADING.size(), end - begin - HEADING.size()),
        " \n");
    std::string moves;
    for (const std::string& word : words) {
        // Words that start with a digit are the move numbers. Each word kept gets a blank after
        // it, so expected strings end in one: "e4 ... " is a game in which Black has yet to reply.
        if (!std::isdigit(static_cast<unsigned char>(word[0]))) moves += word + " ";
    }
    return moves;
}

// The history file's records for these moves.
std::string Records(const Words& moves) {
    std::string records;
    // Right-aligned in nine columns: "e4" becomes seven blanks and the move.
    for (const std::string& move : moves) records += Format("%9s\n", move);
    return records;
}

// Rooks that go to and fro, 99 plies without a capture or a pawn move. White then mates with Ra8.
std::string NinetyNineQuietPlies() {
    std::string plies = "setboard 7k/8/6K1/8/8/8/8/R6r b\nforce";
    for (int ply = 0; ply < 99; ++ply) {
        // The rooks go out for two plies and back for two: plies 0 to 3 are Rh2, Ra2, Rh1, Ra1.
        // Ply 98 is Black's Rh1, which leaves White to move with the rook on a2, so both Ra3 and
        // Ra8 can be the hundredth ply.
        const bool back = ply / 2 % 2 == 1;
        plies += ply % 2 == 0 ? (back ? "\nRh1" : "\nRh2") : (back ? "\nRa1" : "\nRa2");
    }
    return plies;
}

}  // namespace

TEST(ConsoleGame, TheEngineRepliesAndTheGameIsRecorded) {
    const ScratchDirectory directory;
    const std::string output = RunEngine(directory, "depth 2\ne4\nd4\nhistory\nnew\nnew\n");
    const Words moves = {"e4", WordAfter(output, "Black(1): "), "d4",
                         WordAfter(output, "Black(2): ")};
    // The engine's replies are not fixed, so they are taken from its output. An empty one would
    // make the comparisons below meaningless, hence the assertion.
    ASSERT_FALSE(moves[1].empty() || moves[3].empty()) << output;
    EXPECT_THAT(output, HasSubstr(Format("  1  %-10s  %-10s\n  2  %-10s  %-10s\n", moves[0],
                                         moves[1], moves[2], moves[3])));
    EXPECT_EQ(directory.Read("game.001"), Records(moves));
    EXPECT_THAT(directory.Read("log.001"), HasSubstr("White(2): d4\n"));
    // The first new game had moves before it and so a pair of its own; the second had none.
    EXPECT_TRUE(directory.Has("log.002"));
    EXPECT_FALSE(directory.Has("log.003"));
}

TEST(ConsoleGame, MovesAreTakenBackAndReplaced) {
    const ScratchDirectory directory;
    XboardEngine gui(directory);
    gui.Exchange("easy\nnew\nforce\ne4\ne5\nNf3\nNc6\nBb5");
    // Five plies have been played. "undo" takes back one of them and "remove" two more.
    EXPECT_EQ(History(gui.Exchange("undo\nhistory")), "e4 e5 Nf3 Nc6 ");
    EXPECT_EQ(History(gui.Exchange("remove\nhistory")), "e4 e5 ");
    // After d4 Black is to move at move 2. "reset 1" goes back to Black's turn at move 1, so both
    // e5 and d4 go and e4 stays.
    EXPECT_EQ(History(gui.Exchange("d4\nreset 1\nhistory")), "e4 ... ");
    // With Black to move, "white" hands the turn over by a pass. Once that is undone it is Black's
    // turn again, and "black" adds nothing.
    EXPECT_EQ(History(gui.Exchange("white\nhistory")), "e4 pass ");
    EXPECT_EQ(History(gui.Exchange("undo\nblack\nhistory")), "e4 ... ");

    // At the console, "force" puts another move in place of the last one, which it takes back as
    // "reset" does.
    const std::string output = RunEngine("depth 1\nd4\nforce d5\nhistory\n");
    EXPECT_THAT(output, HasSubstr("White(2): NOTICE: 59 moves to next time control\nWhite(2): "));
    EXPECT_THAT(output, HasSubstr("  1  d4          d5        \nWhite(2): "));
}

TEST(GameFiles, NoTwoEnginesShareAPairAndLogOnKeepsTheGame) {
    const ScratchDirectory directory;
    directory.Write("game.001", "another game's\n");
    directory.Write("log.003", "another log\n");
    {
        // Both engines are alive at the same time. A number is free only if neither its game nor
        // its log exists: 1 is taken by game.001 and 3 by log.003, which leaves 2 and 4.
        Engine first(directory);
        Engine second(directory);
        first.Finish();
        second.Finish();
    }
    EXPECT_EQ(directory.Read("game.001"), "another game's\n");
    EXPECT_EQ(directory.Read("log.003"), "another log\n");
    EXPECT_FALSE(directory.Has("log.001"));
    for (const char* log : {"log.002", "log.004"}) {
        EXPECT_EQ(Occurrences(directory.Read(log), "Vantor v"), 1) << log;
    }

    XboardEngine gui(directory, {"log 7"});
    gui.Exchange("new\nforce\ne4\ne5\nlog on");
    // "log on" during a game must give a file with the moves already played. "log off" then
    // removes the pair numbered 8 but leaves log.007.
    EXPECT_EQ(directory.Read("game.008"), Records({"e4", "e5"}));
    EXPECT_EQ(History(gui.Exchange("undo\nhistory")), "e4 ... ");
    gui.Exchange("log off");
    EXPECT_FALSE(directory.Has("game.008"));
    EXPECT_FALSE(directory.Has("log.008"));
    EXPECT_TRUE(directory.Has("log.007"));
}

TEST(GameEnd, TheBoardSaysMateOrStalemate) {
    // It stands in for the speech program, and keeps what it was told to say.
    const ScratchDirectory directory;
    const std::string speaker = directory.Write("Vokra.exe", "#!/bin/sh\necho \"$1\" >> said\n");
    std::filesystem::permissions(speaker, std::filesystem::perms::owner_all);
    const std::string output = RunEngine(directory,
                                         "speech on\ndepth 4\n"
                                         "setboard kbK5/pp6/1P6/8/8/8/8/R7 w\ngo\n"
                                         "setboard 6k1/5ppp/8/8/8/8/8/R3K3 w\ngo\n"
                                         "setboard 4k3/8/8/8/8/8/5PPP/r5K1 w\ngo\n"
                                         "setboard 7k/5Q2/6K1/8/8/8/8/8 b\nmode tournament\ngo\n");
    EXPECT_THAT(output, HasSubstr("\nmate in 2 moves.\n\n"));
    EXPECT_THAT(output, HasSubstr("White(1): Ra8#\n1-0 {White mates}\n"));
    EXPECT_THAT(output, HasSubstr("0-1 {Black mates}\n"));
    // The operator checks the clocks also after a game that the engine could not move in.
    EXPECT_THAT(output, HasSubstr("stalemate\n1/2-1/2 {stalemate}\ntime remaining (white)"));
    EXPECT_THAT(output, HasSubstr("if clocks are wrong"));

    XboardEngine gui(directory);
    const std::string stalemate =
        gui.Exchange("easy\nspeech on\ndepth 2\nsetboard 7k/5Q2/6K1/8/8/8/8/8 b\ngo");
    // The console prints the word on a line of its own and again in the result. Here only one of
    // the two may appear.
    EXPECT_EQ(Occurrences(stalemate, "stalemate"), 1) << stalemate;
#ifndef _WIN32
    // The mated side hears of the mate; the words at the console are not said under a GUI.
    const std::string said = directory.Read("said");
    // Two console positions end in mate, yet the word is said once. The GUI game has run by now
    // too, so a stalemate spoken there would show as a second last line.
    EXPECT_THAT(said, EndsWith("\nRa8#\nCheckmate\nStalemate\n"));
    EXPECT_EQ(Occurrences(said, "Checkmate"), 1) << said;
#endif
}

TEST(GameEnd, DrawsAreClaimedAsTheRulesAllowAndMateComesFirst) {
    const ScratchDirectory directory;
    XboardEngine gui(directory);
    gui.Exchange("easy\ndepth 2\nnew\nforce");
    EXPECT_THAT(gui.Exchange("Nf3\nNf6\nNg1\nNg8\nNf3\nNf6\nNg1"), Not(HasSubstr("1/2-1/2")));
    // The starting position counts as the first occurrence. It returns after four plies and for
    // the third time after eight, so seven plies must not bring a claim.
    EXPECT_THAT(gui.Exchange("Ng8"), HasSubstr("1/2-1/2 {Drawn by 3-fold repetition}\n"));

    // The rooks repeat positions as well, so only the 50-move claim is ruled out here.
    EXPECT_THAT(gui.Exchange(NinetyNineQuietPlies()), Not(HasSubstr("50-move")));
    EXPECT_THAT(gui.Exchange("Ra3"), HasSubstr("1/2-1/2 {Drawn by 50-move rule}\n"));

    gui.Exchange(NinetyNineQuietPlies());
    const std::string mate = gui.Exchange("go");
    // Ra8# is itself the hundredth quiet ply, so mate and the 50-move rule meet on one move.
    EXPECT_THAT(mate, HasSubstr("move Ra8#\n1-0 {White mates}\n"));
    EXPECT_THAT(mate, Not(HasSubstr("50-move")));

    // Bishop against knight still allows a mate in theory, so a draw is only offered. Bishop
    // against bare king does not, and the game is ended.
    EXPECT_THAT(gui.Exchange("setboard 8/8/8/4k3/8/8/8/2n1KB2 w\nforce\nBe2"),
                HasSubstr("offer draw\n"));
    EXPECT_THAT(gui.Exchange("setboard 8/8/8/4k3/8/8/8/4KB2 w\nforce\nBe2"),
                HasSubstr("1/2-1/2 {Insufficient material}\n"));
    EXPECT_THAT(directory.Read("log.001"),
                HasSubstr("I claim a draw due to insufficient material.\n"));
}

TEST(GameEnd, ResignationsAndDrawOffers) {
    const ScratchDirectory directory;
    XboardEngine gui(directory);
    const std::string resigns =
        gui.Exchange("easy\ndepth 3\nresign 9 1\nsetboard 4k3/8/8/8/8/8/8/QQ2K3 b\ngo");
    EXPECT_THAT(resigns, HasSubstr("resign\n"));
    EXPECT_THAT(resigns, HasSubstr("1-0 {Black resigns}\n"));
    EXPECT_THAT(gui.Exchange("resign"), HasSubstr("result 0-1\n"));  // the opponent gives up
    EXPECT_THAT(gui.Exchange("setboard 4k3/8/8/8/8/8/8/3QK3 b\ndraw\ngo"),
                HasSubstr("offer draw\n"));

    const std::string console =
        RunEngine("depth 2\ndraw\ngo\nsetboard 4k3/8/8/8/8/8/8/3QK3 b\ndraw\ngo\n");
    // The same offer is refused in the starting position and accepted when the engine is a queen
    // down.
    EXPECT_THAT(console, HasSubstr("Draw declined.\n"));
    EXPECT_THAT(console, HasSubstr("Draw accepted.\n\a1/2-1/2 {Draw agreed}\n"));
}

TEST(ConsoleGame, GameWordsAnswerAsTheyAreTyped) {
    // One engine gets these lines in order, so settings last: "flag now" reports what "flag on"
    // set. "mn 12" has to stay last, because the check after the loop expects move 12.
    const std::pair<std::string_view, std::string_view> replies[] = {
        {"flag", "usage:  flag on|off\n"},
        {"flag on", "end game on time forfeits\n"},
        {"flag now", "end game on time forfeits\n"},
        {"flag off", "ignore time forfeits\n"},
        {"draw decline", "decline draw offers\n"},
        {"draw nooffer", "do not offer draws\n"},
        {"draw later", "usage: draw accept|decline|offer|nooffer\n"},
        {"resign 0", "disabled resignations.\n"},
        {"resi 6 3", "resign after 3 consecutive moves with score < -6.\n"},
        {"depth", "usage:  depth <n>\n"},
        {"dep 3", "Illegal move: dep\n"},  // "depth" is not shortened
        {"sn 700", "search nodes set to 700.\n"},
        {"ponder", "usage:  ponder off|on|<move>\n"},
        {"e", "pondering disabled.\n"},
        {"wild 3", "sorry, only wild7 implemented at present\n"},
        {"computer", "playing a computer!\n"},
        {".", "Illegal move: .\n"},  // a status line is for a GUI
        {"bogus", "Illegal move: bogus\n"},
        {"bk", "\t\n\nIllegal move: bk\n"},
        {"mn 12", "move number set to 12\nWhite(12): "},
    };
    std::string input;
    for (const auto& [line, reply] : replies) input += std::string(line) + "\n";
    const std::string output = RunEngine(input + "variant normal\n");
    for (const auto& [line, reply] : replies) {
        // The leading "): " is the end of a prompt, so a reply must start right after it.
        EXPECT_THAT(output, HasSubstr("): " + std::string(reply))) << line;
    }
    // The variants are played like the usual game, and the engine moves at once.
    const std::string variant = output.substr(output.find("command=[variant normal]\n"));
    EXPECT_THAT(variant, HasSubstr("\aWhite(12): "));
}
