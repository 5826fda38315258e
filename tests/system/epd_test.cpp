// The toolkit's commands, through the real executable.
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <filesystem>
#include <future>
#include <map>

#include "common/text.h"
#include "epd/kit/game.h"
#include "epd/kit/line.h"
#include "epd/kit/referee.h"
#include "epd/kit/san.h"
#include "support/engine.h"

using testing::HasSubstr;
using testing::Not;

namespace {

std::string Fault(std::string_view command) {
    return "EG fault: a problem occurred during " + std::string(command) + " processing\n";
}

}  // namespace

TEST(EPDCommands, AreFoundByTheirExactFirstWordAndCheckTheirParameters) {
    const ScratchDirectory directory;
    directory.Write("one.epd", "8/8/8/8/8/8/8/K6k w - - id \"one\";\n");
    // Five of these commands fail. The surplus words after epdnoop and epdcert raise no fault,
    // EPDHELP and "epdhelp;" are no names of commands and are taken for moves, and blanks and tabs
    // around the words do no harm: the record that epdlrec loads is what epdshow prints.
    const std::string output =
        RunEngine(directory,
                  "epdnoop and more\nepdcert x\nepdshow x\n"
                  "epdpfop bm one.epd\nepdtest\nepdlpgn\nepdcics a b\n"
                  "EPDHELP\nepdhelp;\n  epdlrec \t one.epd\t 1  \nepdshow\n");
    EXPECT_THAT(output, HasSubstr("This command takes no parameters.\n" + Fault("epdshow")));
    EXPECT_THAT(output, HasSubstr("This command takes three parameters\n" + Fault("epdpfop")));
    EXPECT_THAT(output, HasSubstr("This command is not yet implemented.\n" + Fault("epdtest")));
    EXPECT_THAT(output, HasSubstr("This command takes one parameter.\n" + Fault("epdlpgn")));
    EXPECT_THAT(output, HasSubstr("This command is not yet implemented.\n" + Fault("epdcics")));
    EXPECT_THAT(output, HasSubstr("Illegal move: EPDHELP\n"));
    EXPECT_THAT(output, HasSubstr("Illegal move: epdhelp\n"));
    EXPECT_THAT(output, HasSubstr("8/8/8/8/8/8/8/K6k w - -\n"));
    EXPECT_EQ(Occurrences(output, "EG fault"), 5);
}

TEST(EPDCommands, ListTheMovesInByteOrderAndKeepTheTags) {
    // In the position set up here Black is stalemated, which gives the empty list. An underscore
    // in a tag's value becomes a blank, and a quote or a backslash is escaped when it is shown.
    // "white" fails because the names of tags are matched with their case.
    const std::string output = RunEngine(
        "epddsml\nsetboard 7k/5Q2/6K1/8/8/8/8/8 b\nepddsml\n"
        "epdstpv White A_B\"C\\D\nepdstpv Event " +
        std::string(300, 'e') + "\nepddtpv White\nepdstpv white x\nepddstr\n");
    EXPECT_THAT(output, HasSubstr("There are 20 moves available.\n Na3 Nc3 Nf3 Nh3 a3 a4 b3 b4 c3 "
                                  "c4 d3 d4 e3 e4 f3 f4 g3 g4 h3 h4\n"));
    EXPECT_THAT(output, HasSubstr("No moves are available.\n"));
    EXPECT_THAT(output, HasSubstr("[White \"A B\\\"C\\\\D\"]\n"));
    EXPECT_THAT(output, HasSubstr("[Event \"" + std::string(300, 'e') + "\"]\n[Site \"\"]\n"));
    EXPECT_THAT(output, HasSubstr("Unknown tag name; available tag names are:\n"
                                  "   Event   Site   Date   Round   White   Black   Result\n" +
                                  Fault("epdstpv")));
}

TEST(EPDCommands, WriteTheGameAsItStandsInPGN) {
    const ScratchDirectory directory;
    const std::string output =
        RunEngine(directory,
                  "sd 1\ne4\nforce e5\nNf3\nforce Nc6\nremove\nepdstpv Result 1-0\n"
                  "epddpgn\nepdspgn a.pgn\nepdspgn a.pgn\nepdapgn b.pgn\n"
                  "epdapgn b.pgn\nepdspgn nowhere/a.pgn\n"
                  "new\nsetboard 8/8/8/8/8/8/8/K6k b\nepddpgn\n");
    const std::string game =
        "[Event \"\"]\n[Site \"\"]\n[Date \"\"]\n[Round \"\"]\n[White \"\"]\n[Black \"\"]\n"
        "[Result \"1-0\"]\n\n1. e4 e5 *\n\n";
    EXPECT_THAT(output, HasSubstr(game));
    // Both files are written twice: epdspgn replaces the file and leaves one game, epdapgn adds to
    // it and leaves two.
    EXPECT_EQ(directory.Read("a.pgn"), game);
    EXPECT_EQ(directory.Read("b.pgn"), game + game);
    // The pass of White that begins a game set up with Black to move is no move.
    EXPECT_THAT(output, HasSubstr(Fault("epdspgn")));
    EXPECT_THAT(output, HasSubstr(Fault("epddpgn")));
}

TEST(EPDCommands, LoadARecordOnlyWhenItIsThereAndLegal) {
    const ScratchDirectory directory;
    // The second record claims White's queen-side castling without a rook on a1, so it can be read
    // but is illegal.
    directory.Write("records.epd",
                    "4k3/8/8/8/8/8/8/4K2R w K - hmvc 7; fmvn 40;\n"
                    "4k3/8/8/8/8/8/8/4K2R w Q -\n");
    const std::string output = RunEngine(directory,
                                         "epdlrec records.epd 0\nepdlrec records.epd 3\n"
                                         "epdlrec records.epd 2\nepdlrec records.epd x\nepdshow\n"
                                         "epdlrec records.epd 1\nepdshow\nsavepos\n");
    EXPECT_THAT(output, HasSubstr("The line number must be at least 1.\n" + Fault("epdlrec")));
    EXPECT_THAT(output, HasSubstr("The record's position is illegal.\n" + Fault("epdlrec")));
    EXPECT_EQ(Occurrences(output, Fault("epdlrec")), 4);
    EXPECT_THAT(output, HasSubstr("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -\n"));
    EXPECT_THAT(output, HasSubstr("4k3/8/8/8/8/8/8/4K2R w K -\n"));
    EXPECT_THAT(output, HasSubstr("White(40): "));
}

TEST(EPDCommands, NormaliseEnumerateAndFailRatherThanLoseAFile) {
    const ScratchDirectory directory;
    const std::string start =
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -  bm  e4 d4 ;id \"";
    // The 2 are the quote and the semicolon that close the record, which is then 4094 characters
    // long and must be read in one piece.
    const std::string long_id(4094 - start.size() - 2, 'x');  // as long as a line may be
    directory.Write("in.epd", start + long_id +
                                  "\";\n"
                                  "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - garbage\n");
    directory.Write("start.epd",
                    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -\n"
                    "r3k2r/8/8/8/8/8/8/R3K2R w KQkq -\n");
    const std::string output =
        RunEngine(directory,
                  "epdpfdn in.epd out.epd\nepdpfdn in.epd ./in.epd\nepdenum 3 start.epd n.epd\n"
                  "epdenum -1 start.epd m.epd\nepdpfop bm in.epd ./in.epd\n"
                  "epdbfix start.epd /dev/full\nepdspgn /dev/full\n");
    // The blanks are single now, the moves are sorted, and the record with the garbage is left
    // out.
    EXPECT_EQ(
        directory.Read("out.epd"),
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - bm d4 e4; id \"" + long_id + "\";\n");
    // The two names differ as text but mean one file. Opening it for writing would empty it before
    // it was read, so the command has to refuse.
    EXPECT_THAT(output, HasSubstr("./in.epd is the input file\n" + Fault("epdpfdn")));
    EXPECT_THAT(output, HasSubstr("./in.epd is the input file\n" + Fault("epdpfop")));
    EXPECT_THAT(directory.Read("in.epd"), HasSubstr("garbage"));
    // The sum over both records, 8902 and 13744, which are the numbers of move sequences of three
    // plies from each position.
    EXPECT_THAT(output, HasSubstr("Enumeration to depth 3 totals 22646\n"));
    EXPECT_THAT(directory.Read("n.epd"), HasSubstr("KQkq - acd 3; acn 8902; acs "));
    EXPECT_THAT(directory.Read("n.epd"), HasSubstr("KQkq - acd 3; acn 13744; acs "));
    EXPECT_THAT(output, HasSubstr("The depth must be at least 0.\n" + Fault("epdenum")));
    EXPECT_FALSE(directory.Has("m.epd"));
    EXPECT_THAT(output, HasSubstr("Can't write /dev/full\n" + Fault("epdbfix")));
    EXPECT_THAT(output, HasSubstr(Fault("epdspgn")));
}

// A line is read 4094 characters at a time, and the rest of a longer one is a record of its own.
TEST(EPDCommands, ReadTheRestOfALongLineAsARecordOfItsOwn) {
    const ScratchDirectory directory;
    const std::string start = "8/8/8/8/8/8/8/K6k w - - id \"";
    // Exactly 4094 characters with no line break after them: the reader stops here, and `second`
    // becomes record 2, which epdlrec then loads.
    const std::string first = start + std::string(4094 - start.size() - 2, 'x') + "\";";
    const std::string second = "8/8/8/4k3/8/8/8/K7 b - - id \"two\";";
    directory.Write("long.epd", first + second + "\n");
    const std::string output =
        RunEngine(directory, "epdpfdn long.epd out.epd\nepdlrec long.epd 2\nsavepos\n");
    EXPECT_EQ(directory.Read("out.epd"), first + "\n" + second + "\n");
    EXPECT_THAT(output, HasSubstr("setboard 8/8/8/4k3/8/8/8/K7 b - -\n"));
    EXPECT_THAT(output, Not(HasSubstr("EG fault")));
}

// The first record is solved; in the second the author's best move misses a mate, which the
// analysis finds.
TEST(EPDCommands, TakeATestSuiteThroughRepairAnalysisScoreAndCooks) {
    const ScratchDirectory directory;
    directory.Write("suite.epd",
                    "6k1/5ppp/8/8/8/8/8/R5K1 w - - bm Ra8+; id \"mate\";\n"
                    "6k1/5ppp/8/8/8/8/8/R5K1 w - - bm kf2; pm Kh2; id \"cook\";\n");
    // Each command reads what an earlier one wrote. The repair turns "Ra8+" into the mate that it
    // is and "kf2" into Kf2, and puts the operations in the order of their names, so id comes
    // before pm.
    const std::string output = RunEngine(directory,
                                         "sd 3\nepdpfdr suite.epd repaired.epd\n"
                                         "epdpfga repaired.epd analysed.epd\n"
                                         "epdscor analysed.epd\nepdpflc analysed.epd\n");
    EXPECT_EQ(directory.Read("repaired.epd"),
              "6k1/5ppp/8/8/8/8/8/R5K1 w - - bm Ra8#; id \"mate\";\n"
              "6k1/5ppp/8/8/8/8/8/R5K1 w - - bm Kf2; id \"cook\"; pm Kh2;\n");
    const std::string analysed = directory.Read("analysed.epd");
    // Both records hold the same position, so they get the same evaluation and line, and the id
    // tells them apart. The analysis also drops pm.
    EXPECT_THAT(analysed, HasSubstr("ce 32766; id \"mate\"; pv Ra8#;\n"));
    EXPECT_THAT(analysed, HasSubstr("ce 32766; id \"cook\"; pv Ra8#;\n"));
    EXPECT_THAT(analysed, Not(HasSubstr("pm ")));
    EXPECT_THAT(output, HasSubstr("PFGA: EPD record: 1   ID: mate\n"));
    EXPECT_THAT(output, HasSubstr("PFGA: EPD record: 2   ID: cook\n"));
    EXPECT_THAT(output, HasSubstr("total: 2\ntotal acd: "));
    EXPECT_THAT(output, HasSubstr("total mean node frequency: "));
    // Ra8# is the bm of the first record and not of the second, which has Kf2: one of two, or 50
    // percent.
    EXPECT_THAT(output, HasSubstr("solve: 1   solve percent: 50.00\nsolve acd: "));
    EXPECT_THAT(output, HasSubstr("unsol: 1   unsol percent: 50.00\nunsol acd: "));
    EXPECT_THAT(output, HasSubstr("PFLC: record 2:   cook: Ra8#   ID: cook\n"));
    EXPECT_EQ(Occurrences(output, "PFLC:"), 1);
    EXPECT_THAT(output, Not(HasSubstr("EG fault")));
}

TEST(EPDCommands, HelpWaitsForNoLineOfAScript) {
    // The help asks for <return> between its pages but goes on without one here, so "epdshow" is
    // run as a command and not used up as that <return>.
    const std::string output = RunEngine("epdhelp\nepdshow\nepdmore epdnoop\nepdmore EPDNOOP\n");
    EXPECT_EQ(Occurrences(output,
                          "Available EPD glue command list\n"
                          "-------------------------------\n"),
              3);
    EXPECT_THAT(output, HasSubstr("epdenum: Enumerate to <depth> from <file1> to <file2>\n\n"
                                  "Press <return> for more command help\n\n"
                                  "Available EPD glue command list\n"));
    EXPECT_THAT(output, HasSubstr("epdtest: EPD glue developer testing\n"));
    EXPECT_THAT(output, HasSubstr("RNBQKBNR w KQkq -\n"));
    EXPECT_THAT(output, HasSubstr("epdnoop: No operation\n\nThis command performs no operation.  "
                                  "It is provided for\ndevelopment purposes.\n"));
    EXPECT_THAT(output, HasSubstr("Unknown command: EPDNOOP\n" + Fault("epdmore")));
}

// The referee's lines come from a plain file here, which ends as the pipe of a referee that has
// gone would.
TEST(EPDSlaveMode, StartsItsGamesFromTheUsualArrayAndEndsIdleAtUnforeseenInput) {
    const ScratchDirectory directory;
    directory.Write("ref.pc1",
                    "8/8/8/8/8/8/8/8 w - - refcom reset;\n"
                    "8/8/8/8/8/8/8/8 w - - refcom respond;\n"
                    "8/8/8/8/8/8/8/8 w - - refcom execute; sm Ke2;\n");
    // Ke2 would be legal on the console's board with its bare kings. It is refused because the
    // reset began a game from the usual array, where Black has no such move after White's first;
    // the refusal ends slave mode with a fault.
    const std::string output = RunEngine(directory,
                                         "sd 2\nsetboard 4k3/8/8/8/8/8/8/4K3 w\n"
                                         "epdcomm ref\nepdshow\nepdnoop\n");
    EXPECT_THAT(output, HasSubstr("Pelmor slave mode begin\n"));
    EXPECT_THAT(output, HasSubstr("Illegal move: Ke2\n"));
    EXPECT_THAT(output, HasSubstr("Pelmor slave mode end\n" + Fault("epdcomm")));
    const std::string replies = directory.Read("ref.pc0");
    EXPECT_THAT(replies, testing::StartsWith("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - "
                                             "refreq sign_on;\n"
                                             "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - "
                                             "refreq reply; sm "));
    // The engine takes commands again, in the position of the game that slave mode left.
    EXPECT_THAT(output, HasSubstr(" b KQkq -\n"));
    EXPECT_THAT(output, Not(HasSubstr("command not legal now")));
}

// Slave mode plays its games on the engine's board but keeps them out of the console game's
// history, which the game commands go on showing, however long the refereed game was.
TEST(EPDSlaveMode, LeavesTheGameCommandsTheHistoryOfTheConsoleGame) {
    const ScratchDirectory directory;
    const std::string start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - refcom ";
    // The engine chooses White's first move, which the script cannot know, so it needs an answer
    // that fits them all: after any first move of White, e5 is legal.
    directory.Write("ref.pc1", start + "reset;\n" + start + "respond;\n" + start +
                                   "execute; sm e5;\n" + start + "conclude;\n" + start +
                                   "disconnect;\n");
    // The same commands are played twice, first before the console game has a move and then after
    // four. So a.pgn holds the tags and "*" alone, and b.pgn the console game, written once and
    // appended once.
    const std::string output = RunEngine(directory,
                                         "sd 1\nepdcomm ref\nepddpgn\nepdspgn a.pgn\n"
                                         "new\ne4\nforce e5\nNf3\nforce Nc6\nepdcomm ref\n"
                                         "epddpgn\nepdspgn b.pgn\nepdapgn b.pgn\n");
    const std::string tags =
        "[Event \"\"]\n[Site \"\"]\n[Date \"\"]\n[Round \"\"]\n[White \"\"]\n[Black \"\"]\n"
        "[Result \"\"]\n\n";
    const std::string game = tags + "1. e4 e5 2. Nf3 Nc6 *\n\n";
    EXPECT_EQ(directory.Read("a.pgn"), tags + "*\n\n");
    EXPECT_THAT(output, HasSubstr(game));
    EXPECT_EQ(directory.Read("b.pgn"), game + game);
    EXPECT_THAT(output, Not(HasSubstr("EG fault")));
}

namespace {

// A test referee, on the engine's side of the pipes: it reads the engine's requests from ".pc0"
// and writes its commands to ".pc1".
class Seat {
public:
    Seat(const ScratchDirectory& directory, const std::string& name)
        : engine_(directory), base_(directory.Path(name)) {
        for (const char* end : {".pc0", ".pc1"}) {
            if (mkfifo((base_ + end).c_str(), 0600) != 0) throw std::runtime_error("no fifo");
        }
        engine_.Send("sd 2\nepdcomm " + name);
        // Someone must read what the engine prints, or it would stop when the pipe is full.
        output_ = std::async(std::launch::async,
                             [this] { return engine_.ReadUntil("Pelmor slave mode end"); });
        // Opening a named pipe waits until the other side opens it too. The engine has to open
        // .pc0 and .pc1 in this same order, or both would wait for ever.
        requests_ = OpenFile(base_ + ".pc0", FileMode::Read);
        commands_ = OpenFile(base_ + ".pc1", FileMode::Write);
    }

    // Waits for the engine's next line. The end of the pipe throws, and so does a line that is no
    // EPD record, so a lost engine ends the test instead of leaving it stuck.
    EPDRecord Request() {
        const auto line = ReadWholeLine(requests_.get());
        if (!line) throw std::runtime_error("the engine left " + base_);
        return EPDDecode(*line).value();
    }

    void Command(const EPDPosition& position, std::string_view refcom,
                 std::vector<EPDOperation> operations = {}) {
        EPDRecord record{position, std::move(operations)};
        EPDSetOperationString(record, "refcom", refcom);
        WriteText(commands_.get(), EPDEncode(record) + '\n');
        // The stream to a pipe is buffered. Without the flush the command would stay here while
        // the engine waits for it and the test waits for the reply.
        std::fflush(commands_.get());
    }

    // What the engine printed in slave mode, and the rest when its input ends. The reader of slave
    // mode must be done before the rest is read, or the two would share out the same lines.
    std::string Finish() {
        // get() waits for the reader and can be called once, so Finish ends the use of a seat.
        std::string printed = output_.get();
        return printed + engine_.Finish();
    }

private:
    // The order matters when an ASSERT leaves the test early: members are destroyed in reverse, so
    // the pipes are closed first, which ends slave mode, then output_ waits for its reader, and
    // engine_, which the reader uses, goes last. The reader also keeps `this`, so a Seat must stay
    // where it was made.
    Engine engine_;
    std::string base_;
    std::future<std::string> output_;
    File requests_, commands_;
};

EPDOperation Move(const std::string& san) {
    return {"sm", {{san}}};
}

// Judges a position in which legal moves remain. The caller must have counted it in `seen`
// already, since at() throws for a missing key.
bool IsDrawn(const EPDGame& game, const std::map<std::string, int>& seen) {
    const EPDPosition& position = game.position;
    int men = 0;
    bool only_minors = true;
    for (const EPDMan man : position.board) {
        if (man == EPD_VACANT || man.kind == EPDKind::King) continue;
        ++men;
        only_minors &= man.kind == EPDKind::Knight || man.kind == EPDKind::Bishop;
    }
    const bool repeated = seen.at(EPDPositionText(position)) >= 3;
    // The kings are not counted in men. Bare kings, with 0 men, and a single knight or bishop are
    // a draw; a lone rook clears only_minors, and two bishops make 2 men, so those games go on.
    // The 100 is in half moves, 50 by each side.
    return position.halfmove_clock >= 100 || repeated || (men <= 1 && only_minors);
}

// The placement of the last position that pgn-extract writes as EPD.
std::string FinalPlacement(const std::string& epd) {
    const Words lines = TokenizeLine(epd, "\n");
    // Without output the result is empty and equals no placement, so the caller's comparison fails
    // and no index goes out of range.
    return lines.empty() ? "" : TokenizeLine(lines.back(), " ")[0];
}

}  // namespace

// The referee keeps the game in the kit and ends it by the rules; both engines must then have
// written the same game, which another program can read.
TEST(EPDSlaveMode, TwoEnginesPlayAWholeGameThroughNamedPipes) {
    const ScratchDirectory directory;
    Seat white(directory, "white");
    Seat black(directory, "black");
    Seat* seats[] = {&white, &black};
    for (Seat* seat : seats) {
        const EPDRecord sign_on = seat->Request();
        ASSERT_EQ(EPDFirstOperand(sign_on, "refreq"), "sign_on");
        seat->Command(sign_on.position, "reset");
    }
    EPDGame game;
    // The starting position counts as seen once, so coming back to it twice is already a draw.
    std::map<std::string, int> seen{{EPDPositionText(game.position), 1}};
    std::optional<std::string> last_move;
    std::string result = "1/2-1/2";
    while (true) {
        const bool white_moves = game.position.active_color == EPDColor::White;
        Seat& mover = white_moves ? white : black;
        // The mover learns its opponent's last move with the request for its own. The first
        // request to White carries none.
        mover.Command(game.position, "respond",
                      last_move ? std::vector{Move(*last_move)} : std::vector<EPDOperation>{});
        const EPDRecord reply = mover.Request();
        ASSERT_EQ(EPDFirstOperand(reply, "refreq"), "reply");
        // The reply repeats the position that the engine moved in. As it has to equal the
        // referee's, a move that was misunderstood shows up at once.
        ASSERT_EQ(EPDPositionText(reply.position), EPDPositionText(game.position));
        const auto san = EPDFirstOperand(reply, "sm");
        ASSERT_TRUE(san) << EPDGamePGN(game);
        const auto move = EPDSANDecode(game.position, *san);
        ASSERT_TRUE(move) << *san << "\n" << EPDGamePGN(game);
        // Being understood is not enough: the engine must spell its move just as the kit does.
        ASSERT_EQ(EPDSANEncode(*move), *san);
        EPDGameAddMove(game, *move);
        last_move = san;
        ++seen[EPDPositionText(game.position)];
        if (EPDGenerateLegal(game.position).empty()) {
            // Without a legal move it is mate, won by the side that has just moved, or stalemate,
            // for which the result stays a draw.
            if (move->flags.mate) result = white_moves ? "1-0" : "0-1";
            break;
        }
        if (IsDrawn(game, seen)) break;
    }
    // The side to move has not heard of the last move yet. "execute" hands it over without asking
    // for an answer.
    Seat& other = game.position.active_color == EPDColor::White ? white : black;
    other.Command(game.position, "execute", {Move(*last_move)});
    // Names and values alternate in one flat list. Both engines get this list and the referee's
    // own game takes it too, which lets the three texts agree to the letter.
    const EPDOperation tags{"ptp",
                            {{"Event"},
                             {"Referee test", true},
                             {"White"},
                             {"white"},
                             {"Black"},
                             {"black"},
                             {"Result"},
                             {result}}};
    for (Seat* seat : seats) {
        seat->Command(game.position, "inform", {tags});
        seat->Command(game.position, "conclude");
        seat->Command(game.position, "disconnect");
    }
    // Finish waits until slave mode is over, so the files are looked at after both engines have
    // left their games.
    for (Seat* seat : seats) {
        const std::string output = seat->Finish();
        EXPECT_THAT(output, HasSubstr("Pelmor slave mode end\n"));
        EXPECT_THAT(output, Not(HasSubstr("EG fault")));
    }

    EPDGameTagsFromPTP(game, tags);
    std::vector<std::string> games;
    for (const auto& entry : std::filesystem::directory_iterator(directory.path())) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with('c') && name.ends_with(".pgn")) games.push_back(entry.path());
        EXPECT_FALSE(name.ends_with(".pml")) << name;
    }
    ASSERT_EQ(games.size(), 2u);
    const std::string extract = VANTOR_PGN_EXTRACT;
    for (const std::string& path : games) {
        EXPECT_EQ(ReadWholeFile(path), EPDGamePGN(game));
        // With no pgn-extract configured, the comparison with the referee's text is the whole
        // check.
        if (extract.empty()) continue;
        ChildProcess child = StartChild({extract, "-s", "-Wepd", path}, directory.path());
        // With its input closed the child cannot wait for more. Its output is read to the end
        // before WaitForChild, since a child blocked on a full pipe would not exit.
        child.input.reset();
        std::string epd;
        while (const auto line = ReadWholeLine(child.output.get())) epd += *line + '\n';
        WaitForChild(child);
        EXPECT_THAT(epd, Not(HasSubstr("Failed")));
        // The other program has replayed the moves for itself. The text up to the first blank is
        // the placement, so only where the men stand is compared.
        EXPECT_EQ(
            FinalPlacement(epd),
            EPDPositionText(game.position).substr(0, EPDPositionText(game.position).find(' ')));
    }
}
