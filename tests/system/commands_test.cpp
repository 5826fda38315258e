/*
 * Runs the engine on scripted console input and checks what it prints and which files it writes.
 * Mostly a test joins its commands into one string, RunEngine plays it to the end of the input,
 * and the test looks for messages in the output. SavedPositions turns what savepos printed into a
 * list, so that one script can check the board at several points, and BothSides writes the part of
 * a script that plays a game. Prompts end without a line break, so many expected strings hold a
 * prompt and its answer together.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "common/text.h"
#include "support/engine.h"

using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

namespace {

// The positions that "savepos" printed, in order.
Words SavedPositions(const std::string& output) {
    Words positions;
    for (std::size_t at = 0; (at = output.find("setboard ", at)) != output.npos;) {
        const std::size_t end = output.find('\n', at);
        // The 9 is the length of "setboard ". On a last line without a line break end is npos, so
        // substr takes the rest and the next find, from npos, ends the loop.
        positions.push_back(output.substr(at + 9, end - at - 9));
        at = end;
    }
    return positions;
}

std::string Between(const std::string& text, std::string_view first, std::string_view last) {
    const std::size_t begin = text.find(first);
    if (begin == text.npos) return "";
    const std::size_t end = text.find(last, begin + first.size());
    return text.substr(begin + first.size(), end == text.npos ? end : end - begin - first.size());
}

// Console input that plays the moves for both sides. The engine answers every move, so each of its
// answers is replaced by the next move given, and an answer to the last one is taken back. Its
// searches are kept short.
std::string BothSides(const Words& moves) {
    std::string input = "depth 1\n";
    for (std::size_t i = 0; i < moves.size(); ++i) {
        // The moves e4, e5 and Nf3 give "e4", "force e5", "Nf3" and "undo": a move at an odd index
        // replaces the engine's answer to the one before it, and an odd number of moves leaves one
        // answer to take back.
        input += (i % 2 == 1 ? "force " : "") + moves[i] + "\n";
    }
    if (moves.size() % 2 == 1) input += "undo\n";
    return input;
}

constexpr std::string_view USUAL_ARRAY = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -";
constexpr std::string_view EMPTY_BOARD = "#\n";
constexpr std::string_view WHITE_SET_UP =
    "Ra1\nNb1\nBc1\nQd1\nKe1\nBf1\nNg1\nRh1\n"
    "a2\nb2\nc2\nd2\ne2\nf2\ng2\nh2\n";
// The "c" changes from White's pieces to Black's, so this must come after WHITE_SET_UP.
constexpr std::string_view BLACK_SET_UP =
    "c\nRa8\nNb8\nBc8\nQd8\nKe8\nBf8\nNg8\nRh8\n"
    "Pa7\nPb7\nPc7\nPd7\nPe7\nPf7\nPg7\nPh7\n";

}  // namespace

// Each edit goes on from the board that the one before it left, unless "#" clears it. The first
// has no black rooks and gives KQ, the second has the whole array and gives KQkq. The third only
// swaps White's knight and bishop on b1 and c1, and is expected to give no rights.
TEST(Editor, InfersCastlingFromKingsAndRooksAtHome) {
    const std::string output = RunEngine(
        "setboard 4k3/8/8/8/8/8/8/4K3 b\n"
        "edit\n#\nKe1\nRa1\nRh1\nc\nKe8\n.\nsavepos\n"
        "edit\n" +
        std::string(EMPTY_BOARD) + std::string(WHITE_SET_UP) + std::string(BLACK_SET_UP) +
        ".\nsavepos\n"
        "edit\nNc1\nBb1\n.\nsavepos\n");
    EXPECT_THAT(SavedPositions(output),
                testing::ElementsAre("4k3/8/8/8/8/8/8/R3K2R b KQ -",
                                     "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq -",
                                     "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RBNQKBNR b - -"));
    // The side to move stays, after a pass of White.
    EXPECT_THAT(output, HasSubstr("Black(1): edit(white): "));
}

// Of "Pe2 Pd2" the first word alone counts: the expected board has no pawn on d2. A wrong file or
// rank is reported as a square, an unknown word as a piece, while Ze4 leaves no trace in the
// output. In the second edit "xe8" removes Black's king.
TEST(Editor, RefusesWhatIsNoSquareAndNoPiece) {
    const std::string output = RunEngine(
        "edit\n#\nKe1\nblack\nKe8\nwhite\nPi1\nPe9\nPa0\nZe4\nhello\nPe2 "
        "Pd2\nwhite\nd\n.\nsavepos\n"
        "edit\nxe8\n.\nsavepos\n");
    EXPECT_THAT(output, HasSubstr("unrecognized square Pi1\n"));
    EXPECT_THAT(output, HasSubstr("unrecognized square Pe9\n"));
    EXPECT_THAT(output, HasSubstr("unrecognized square Pa0\n"));
    EXPECT_THAT(output, HasSubstr("unrecognized piece hello\n"));
    EXPECT_THAT(output, Not(HasSubstr("Ze4")));
    EXPECT_THAT(output, HasSubstr("   1  | . |   | . |   |-K-|   | . |   |"));  // "d"
    // A board without a king gives the position that the game began with, here the first edit's.
    EXPECT_THAT(output, HasSubstr("Illegal position, using normal initial chess position\n"));
    EXPECT_THAT(SavedPositions(output),
                testing::ElementsAre("4k3/8/8/8/8/8/4P3/4K3 w - -", "4k3/8/8/8/8/8/4P3/4K3 w - -"));
}

TEST(Editor, TheEndOfInputEndsTheEditing) {
    const std::string output = RunEngine("edit\n#\nKa1\nc\nKh8\nd");
    EXPECT_THAT(output, HasSubstr("edit(black): "));
    EXPECT_THAT(output, Not(HasSubstr("Illegal position")));
}

TEST(SaveAndLoad, APositionSavedToAFileIsSetUpAgainByInput) {
    const ScratchDirectory directory;
    const std::string fen = "r3k2r/8/8/3pP3/8/8/8/R3K2R w Kq d6";
    // The engine does not create the directories of a path, so this file is there for the sake of
    // its directory.
    directory.Write("saved/.keep", "");
    // The usual array is set up in between, or the last savepos would print the right position
    // even if the file had done nothing. The saved file ends with "exit", which hands the input
    // back to the script for that savepos.
    const std::string output =
        RunEngine(directory, "setboard " + fen + "\nsavepos saved/pos\nsetboard " +
                                 std::string(USUAL_ARRAY) + "\ninput saved/pos\nsavepos\n");
    EXPECT_EQ(directory.Read("saved/pos"), "setboard " + fen + "\nexit\n");
    EXPECT_THAT(SavedPositions(output), testing::ElementsAre(fen));
    EXPECT_THAT(output, HasSubstr("FEN save complete.\n"));
}

TEST(SaveAndLoad, AGameSavedAsPgnCanBePlayedAgain) {
    const ScratchDirectory directory;
    // With Black to move, the first move is numbered "1...". The 17 moves begin and end with
    // Black's, and as their number is odd, BothSides adds an "undo".
    const std::string fen = "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq -";
    const std::string moves = "Nf6 d3 Bc5 Be2 d6 O-O O-O c3 a5 Nbd2 Be6 a3 h6 b4 Ba7 Bb2 Qe7";
    // The opponent's name goes to the side to move.
    const std::string input =
        "setboard " + fen + "\nname Sm\"i\\th\n" + BothSides(TokenizeLine(moves, " "));
    directory.Write("games/.keep", "");
    const std::string first = RunEngine(directory, input + "savegame games/a.pgn\nsavepos\n");
    EXPECT_THAT(first, HasSubstr("PGN save complete.\n"));

    const std::string pgn = directory.Read("games/a.pgn");
    EXPECT_THAT(pgn, StartsWith("[Event \"?\"]\n[Site \"?\"]\n[Date \""));
    EXPECT_THAT(pgn, HasSubstr("[Round \"?\"]\n[White \"Vantor 23.1 QZ\"]\n[WhiteElo \"\"]\n"
                               "[Black \"Sm\\\"i\\\\th\"]\n[BlackElo \"\"]\n[Result \"*\"]\n"
                               "[FEN \"" +
                               fen + " 0 1\"]\n[SetUp \"1\"]\n\n1... Nf6 2. d3 Bc5"));
    // Lines end at the first move that takes them to 60 characters or more.
    EXPECT_THAT(pgn, EndsWith("6. Nbd2 Be6\n7. a3 h6 8. b4 Ba7 9. Bb2 Qe7 *\n"));
    // The text from the blank line on leaves out the tags, which may be longer. A line of up to 59
    // characters still takes one more item, hence a limit above 60.
    for (const std::string& line : TokenizeLine(pgn.substr(pgn.find("\n\n")), "\n")) {
        EXPECT_LT(line.size(), 70u) << line;
    }

    // Replayed from its FEN tag, the movetext leads to the same position.
    Words movetext;
    for (const std::string& word : TokenizeLine(pgn.substr(pgn.find("1... ")), " \n")) {
        if (!word.ends_with('.') && word != "*") movetext.push_back(word);
    }
    const std::string replay = "setboard " + Between(pgn, "[FEN \"", "\"") + "\n";
    EXPECT_EQ(SavedPositions(RunEngine(replay + BothSides(movetext) + "savepos\n")),
              SavedPositions(first));
    // And so does reading the file.
    const std::string read = RunEngine(directory, "read games/a.pgn\nsavepos\ntags\n");
    EXPECT_EQ(SavedPositions(read), SavedPositions(first));
    EXPECT_THAT(read, HasSubstr("[Black \"Sm\\\"i\\\\th\"]"));
}

TEST(SaveAndLoad, AGameIsTypedLineByLineUntilExit) {
    // Six prompts are expected: for the tag, e4, e5, Nf3, the illegal Kx9, which leaves Black to
    // move, and "exit". The comment and the variation are passed over without a prompt, and Nc6
    // after "exit" is not played, so the history shows "..." for Black.
    const std::string output = RunEngine(
        "read\n[White \"Ann\"]\n1. e4 {best} (1. d4) e5\n2. Nf3 Kx9 exit Nc6\nhistory\ntags\n");
    // Every item is prompted for, also one that follows another on its line.
    EXPECT_THAT(output, HasSubstr("type \"exit\" to terminate.\nread.White(1): read.White(1): "
                                  "read.Black(1): read.White(2): read.Black(2): read.Black(2): "
                                  "NOTICE: 58 moves to next time control\n"));
    EXPECT_THAT(output, HasSubstr("  1  e4          e5        \n  2  Nf3         ...\n"));
    EXPECT_THAT(output, HasSubstr("[White \"Ann\"]"));
}

TEST(SaveAndLoad, AGameFromTheUsualArrayNeedsNoFen) {
    const std::string output = RunEngine(BothSides({"e4", "e5", "Nf3"}) + "savegame\n");
    EXPECT_THAT(output, HasSubstr("[White \"unknown\"]"));
    EXPECT_THAT(output, HasSubstr("[Result \"*\"]\n\n1. e4 e5 2. Nf3 *\nPGN save complete.\n"));
    EXPECT_THAT(output, Not(HasSubstr("[FEN")));

    // The pieces stand as in the usual array, but with Black to move the position is another one
    // and needs its FEN. The setboard names no castling rights, so none are saved.
    const std::string passed =
        RunEngine("setboard rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b\n" + BothSides({"e5"}) +
                  "savegame\n");
    EXPECT_THAT(passed,
                HasSubstr("[FEN \"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b - - 0 1\"]\n"
                          "[SetUp \"1\"]\n\n1... e5 *\n"));
}

TEST(SaveAndLoad, AFailedWriteIsReportedAsSuch) {
    const ScratchDirectory directory;
    const std::string output =
        RunEngine(directory,
                  "savepos no/such/place\nsavegame no/such/place\nsavegame /dev/full\n"
                  "savepos /dev/full\n");
    EXPECT_THAT(output, HasSubstr("unable to open no/such/place for write.\n"));
    EXPECT_THAT(output, Not(HasSubstr("complete")));
    // Linux lets /dev/full be opened and fails the writes to it, which tests a failure that comes
    // after the open. Elsewhere the file may be missing, and the message is then not asked for.
    if (std::filesystem::exists("/dev/full")) {
        EXPECT_EQ(Occurrences(output, "ERROR!  unable to write to /dev/full\n"), 2);
    }
}

TEST(SaveAndLoad, LoadFindsAPositionByItsTitle) {
    const ScratchDirectory directory;
    directory.Write("suite/wac.epd",
                    "title wac001\r\n# a comment\r\nsetboard 2rr3k/pp3pp1/1nnqbN1p/3pN3/2pP4/"
                    "2P3Q1/PPB4P/R4RK1 w - -\r\ntitle wac002\nsetboard 8/7p/5k2/5p2/p1p2P2/Pr1pPK2/"
                    "1P1R3P/8 b - -\n");
    const std::string output = RunEngine(directory,
                                         "load suite/wac.epd 001\nsavepos\n"
                                         "load suite/wac.epd wac002\nsavepos\n"
                                         "load suite/wac.epd wac003\nload nothing x\n"
                                         "load suite/wac.epd\n");
    EXPECT_THAT(SavedPositions(output),
                testing::ElementsAre("2rr3k/pp3pp1/1nnqbN1p/3pN3/2pP4/2P3Q1/PPB4P/R4RK1 w - -",
                                     "8/7p/5k2/5p2/p1p2P2/Pr1pPK2/1P1R3P/8 b - -"));
    EXPECT_THAT(output, HasSubstr("file does not exist.\n"));
    EXPECT_THAT(output, HasSubstr("usage:  load <filename> <title>\n"));
    // A run without input gives the number of lines that the engine prints anyway. Exactly six
    // more are expected, so an unforeseen message fails the test too.
    EXPECT_EQ(std::ranges::count(output, '\n'),
              std::ranges::count(RunEngine(directory, ""), '\n') + 6);
}

TEST(TakeBack, ResetReplaysTheGameToAMove) {
    // After the "undo" it is Black's 4th move. "reset 3" goes back to Black's 3rd, so White's Bb5
    // stays, and "reset 1" leaves just e4.
    const std::string output = RunEngine(BothSides({"e4", "e5", "Nf3", "Nc6", "Bb5", "a6", "Ba4"}) +
                                         "reset 3\nsavepos\nreset 1\nsavepos\n");
    EXPECT_THAT(output, HasSubstr("Black(4): NOTICE: 57 moves to next time control\nBlack(3): "));
    EXPECT_THAT(
        SavedPositions(output),
        testing::ElementsAre("r1bqkbnr/pppp1ppp/2n5/1B2p3/4P3/5N2/PPPP1PPP/RNBQK2R b KQkq -",
                             "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq -"));
}

// A move number only numbers the moves: the history keeps every record, and "reset" with 0, or with
// a word that is no number, numbers the game from 1 again and takes nothing back.
TEST(TakeBack, NoMoveNumberSpoilsTheGame) {
    // The board is saved six times. Five times it is the one after Nc6, the fifth time because
    // "reset 4" drops d4 and its answer again; "reset -5" then goes back to the start of the game.
    const std::string output =
        RunEngine(BothSides({"e4", "e5", "Nf3", "Nc6"}) +
                  "mn 0\nmn x\nmn 2\nmn 99999999\nmn 3\nreset 3\nsavepos\n"
                  "reset\nreset 2147483647\nsavepos\nreset 0\nsavepos\nmn 3\nreset x\nsavepos\n"
                  "mn 20\nd4\nsavegame\nreset 4\nsavepos\nreset -5\nsavepos\n");
    EXPECT_EQ(Occurrences(output, "ERROR.  the move number must be from 1 to 536870911.\n"), 2);
    EXPECT_THAT(output, HasSubstr("move number set to 99999999\nWhite(99999999): "));
    EXPECT_EQ(Occurrences(output, "usage:  reset <movenumber>\n"), 1);
    const std::string after_nc6 = "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq -";
    EXPECT_EQ(Occurrences(output, "White(3): White(1): setboard " + after_nc6 + "\n"), 2);
    // The engine answers d4 with Black's 20th move.
    EXPECT_THAT(output, testing::ContainsRegex("Black\\(20\\): [a-hxBKNQRO1-8=+#-]+\n"));
    // The history holds nothing from move 3 to move 19, so the saved game ends where it does, and
    // so does a replay.
    EXPECT_THAT(output, HasSubstr("[Result \"*\"]\n\n1. e4 e5 2. Nf3 Nc6 *\n"));
    EXPECT_EQ(Occurrences(output, "ERROR!  move (none) is illegal\n"), 1);
    EXPECT_THAT(SavedPositions(output),
                testing::ElementsAre(after_nc6, after_nc6, after_nc6, after_nc6, after_nc6,
                                     std::string(USUAL_ARRAY)));
}

TEST(Help, ShowsTheShippedEntries) {
    const ScratchDirectory directory;
    std::filesystem::copy_file(DataFile("vantor.hlp"), directory.Path("vantor.hlp"));
    const std::string output = RunEngine(directory, "help level\nhelp zebra\nhelp mt\nhelp\n");
    EXPECT_THAT(output, HasSubstr("White(1): level <moves> <minutes> <increment>: the time"));
    EXPECT_THAT(output, HasSubstr("Sorry, no help available for \"zebra\"\n"));
    EXPECT_THAT(output, HasSubstr("smpmt <n>, mt <n>: search on n threads"));
    EXPECT_THAT(output, HasSubstr("White(1): Vantor plays chess"));
    EXPECT_THAT(output, Not(HasSubstr("<end>")));
    EXPECT_THAT(RunEngine("help\n"),
                HasSubstr("ERROR.  Unable to open \"vantor.hlp\" -- help unavailable\n"));
}

TEST(Help, EveryCommandOfTheOverviewHasItsOwnEntry) {
    const ScratchDirectory directory;
    std::filesystem::copy_file(DataFile("vantor.hlp"), directory.Path("vantor.hlp"));
    const std::string text = directory.Read("vantor.hlp");
    // The general section has a blank line and then the lists of commands, up to its "<end>".
    // Words that end in a colon are headings in these lists and no commands.
    const std::size_t lists = text.find("\n\n");
    Words commands;
    for (const std::string& word :
         TokenizeLine(text.substr(lists, text.find("<end>") - lists), " \n")) {
        if (!word.ends_with(':')) commands.push_back(word);
    }
    // A changed layout could leave the list empty, and the loops below would then pass without
    // checking a command.
    ASSERT_GT(commands.size(), 100u);
    std::string input;
    for (const std::string& command : commands) input += "help " + command + "\n";
    // Each entry follows the prompt of its own line.
    const std::string output = RunEngine(directory, input);
    const Words entries = [&] {
        Words parts;
        // The text before the first prompt is left out. The search for the next prompt starts one
        // character on, or it would find the same one again.
        for (std::size_t at = output.find("White(1): "); at != output.npos;) {
            const std::size_t next = output.find("White(1): ", at + 1);
            parts.push_back(output.substr(at, next - at));
            at = next;
        }
        return parts;
    }();
    // The one entry more is the last prompt, at which the input ends.
    ASSERT_EQ(entries.size(), commands.size() + 1);
    // The entry names the command as a word of its own, not as part of another command.
    const auto names = [](const std::string& entry, const std::string& command) {
        for (auto at = entry.find(command); at != entry.npos; at = entry.find(command, at + 1)) {
            const std::size_t end = at + command.size();
            const auto is_one_of = [](char c, std::string_view set) {
                return set.find(c) != set.npos;
            };
            // In "smpmt <n>, mt <n>" the first "mt" follows a p and is passed over; the second
            // stands between blanks and counts. A refusal puts the command in quotes, which are no
            // boundary here, so the quoted word does not count.
            if ((at == 0 || is_one_of(entry[at - 1], " \n")) &&
                (end == entry.size() || is_one_of(entry[end], " :,\n"))) {
                return true;
            }
        }
        return false;
    };
    for (std::size_t i = 0; i < commands.size(); ++i) {
        EXPECT_TRUE(names(entries[i], commands[i])) << commands[i] << ":\n" << entries[i];
    }
}

TEST(Help, ShowsALongSectionPageByPage) {
    const ScratchDirectory directory;
    // The word "how" is found inside "<show>", so a part of a header's name is enough.
    std::string text = "general\n<end>\n<display> <show>\n";
    for (int line = 1; line <= 30; ++line) text += "line " + std::to_string(line) + "\n";
    directory.Write("vantor.hlp", text + "<end>\nafter\n");
    Engine engine(directory);
    engine.Send("help how");
    const std::string page = engine.ReadUntil("line 23");
    EXPECT_THAT(page, Not(HasSubstr("line 24")));
    engine.Send("");
    const std::string rest = engine.Finish();
    EXPECT_THAT(rest, StartsWith("<return> for more...line 24\n"));
    EXPECT_THAT(rest, HasSubstr("line 30\nWhite(1): "));
    EXPECT_THAT(rest, Not(HasSubstr("after")));
}

// The file is read 127 characters at a time, the rest of a longer line as a line of its own: an end
// or a header is looked for in each piece.
TEST(Help, ALongLineIsReadInPieces) {
    const ScratchDirectory directory;
    // 8 characters and 119 make 127: the first piece is full, and "<end>" begins the next one,
    // where it is found. The line "hidden" lies behind it.
    const std::string general = "general " + std::string(119, 'x');
    // Again 127 characters, so "zebra>" starts a piece of its own without the "<" of a header, and
    // the name stays unfound.
    const std::string header = "<a" + std::string(125, 'x');
    directory.Write("vantor.hlp",
                    general + "<end>\nhidden\n<end>\n" + header + "zebra>\nzebra text\n<end>\n");
    const std::string output = RunEngine(directory, "help\nhelp zebra\n");
    EXPECT_THAT(output, HasSubstr(general + "\nWhite(1): "));
    EXPECT_THAT(output, Not(HasSubstr("hidden")));
    EXPECT_THAT(output, HasSubstr("Sorry, no help available for \"zebra\"\n"));
}

TEST(Clocks, TtChargesBothClocksUntilANegativeTime) {
    // Times are in hundredths of a second. 100 takes each clock from 5:00 to 4:59 and the moves
    // from 40 to 39; -100 gives the second back and still counts as a move, hence 5:00 and 38, and
    // then ends the command.
    const std::string output = RunEngine("level 40 5 0\ntt\n100\n-100\nclock\ntt\n");
    EXPECT_THAT(output, HasSubstr("time used? time remaining (white):   0:04:59  (39 more moves)\n"
                                  "time remaining (black):   0:04:59  (39 more moves)\n"));
    EXPECT_THAT(output,
                HasSubstr("time used? time remaining (white):   0:05:00  (38 more moves)\n"));
    EXPECT_THAT(output, HasSubstr("time used? White(3): "));  // the end of input ends it too
}
