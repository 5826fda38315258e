#include <gmock/gmock.h>

#include <thread>

#include "common/format.h"
#include "support/engine.h"

using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

namespace {

// Kings and pawns alone: whatever White plays, Black may answer a6 or h6.
constexpr std::string_view PAWNS = "setboard 4k3/pppppppp/8/8/8/8/PPPPPPPP/4K3 w";

// The text up to the part.
std::string Until(const std::string& text, std::string_view part) {
    return text.substr(0, text.find(part));
}

// The log once so many searches have ended in it. The engine writes it at its own pace.
std::string LogWithSearches(const ScratchDirectory& directory, int searches) {
    while (true) {
        std::string log = directory.Read("log.001");
        if (Occurrences(log, "predicted=") >= searches) return log;
        std::this_thread::yield();
    }
}

}  // namespace

TEST(Xboard, AnnouncesItsFeaturesAndAnswersEveryPingInOrder) {
    const ScratchDirectory directory;
    Engine engine(directory);
    engine.Send("xboard\nprotover 2");
    EXPECT_THAT(engine.ReadUntil("feature done=1"),
                EndsWith("\ntellicsnoalias kibitz Hello from Vantor v23.1 QZ! (1 cpu)\n"
                         "feature ping=1 setboard=1 san=1 time=1 draw=1\n"
                         "feature sigint=0 sigterm=0 reuse=1 analyze=1\n"
                         "feature myname=\"Vantor-23.1 QZ\" name=1\n"
                         "feature playother=1 colors=0\n"
                         "feature variants=\"normal,nocastle\"\n"
                         "feature done=1\n"));
    engine.Send("protover 1\nprotover 4\nrejected usermove\n.\nping 0");
    EXPECT_EQ(engine.ReadUntil("pong 0"),
              "ERROR, bogus xboard protocol version received.\n"
              "ERROR.  feature usermove rejected by xboard\n"
              "stat01: 0 0 0 0 0\n"
              "pong 0\n");

    // Pings that come during the engine's search are answered after its move.
    engine.Send("easy\ngo\nping 1\n.\nping 2\n?\nping 3");
    const std::string output = engine.ReadUntil("pong 3");
    EXPECT_THAT(output, HasSubstr("stat01: "));
    EXPECT_THAT(output, EndsWith("pong 1\npong 2\npong 3\n"));
    EXPECT_THAT(output, HasSubstr("\nmove "));
}

TEST(Xboard, ALineThatStopsTheEnginesSearchIsCarriedOut) {
    const ScratchDirectory directory;
    XboardEngine gui(directory);
    gui.Exchange("easy");
    // The move that "new" or "force" stopped is neither told nor played.
    EXPECT_THAT(gui.Exchange("go\nnew"), Not(HasSubstr("move")));
    EXPECT_THAT(gui.Exchange("history"), HasSubstr("black\npong"));
    EXPECT_THAT(gui.Exchange("go\nforce"), Not(HasSubstr("move")));
    EXPECT_THAT(gui.Exchange("e4\nhistory"), HasSubstr("  1  e4          ...\n"));
    // Any other line lets the engine move first.
    EXPECT_THAT(gui.Exchange("go\nmt 2"), HasSubstr("move "));
    EXPECT_THAT(gui.Exchange("new"), HasSubstr("(2 cpus)"));
}

TEST(Xboard, ThePredictedMoveContinuesThePonderSearchAndAnotherMoveEndsIt) {
    const ScratchDirectory directory;
    XboardEngine gui(directory);
    Engine& engine = gui.engine();
    gui.Exchange(std::string("hard\npost\n") + std::string(PAWNS));

    engine.Send("go\n?");
    const std::string first_move = WordAfter(engine.ReadUntil("move "), "move ");
    const std::string predicted = WordAfter(engine.ReadUntil("Hint: "), "Hint: ");
    // While the engine ponders, a command sees the game, not the position it searches.
    EXPECT_THAT(gui.Exchange("history"), HasSubstr(Format("  1  %-10s  ...\n", first_move)));
    engine.Send(predicted + "\n?");
    engine.ReadUntil("move ");
    EXPECT_THAT(directory.Read("log.001"), HasSubstr("predicted move made.\n"));

    const std::string expected = WordAfter(engine.ReadUntil("Hint: "), "Hint: ");
    const std::string other = expected == "a6" ? "h6" : "a6";
    engine.Send(other + "\n?");
    engine.ReadUntil("move ");
    const std::string log = directory.Read("log.001");
    EXPECT_EQ(log.find("predicted move made."), log.rfind("predicted move made."));
    EXPECT_THAT(gui.Exchange("easy\nhistory"),
                HasSubstr(Format("  2  %-10s  %-10s\n", WordAfter(log, "White(2): "), other)));
}

TEST(Xboard, APonderSearchThatHasEndedServesOnlyThePredictedMove) {
    const ScratchDirectory directory;
    XboardEngine gui(directory);
    gui.Exchange(std::string("hard\ndepth 3\n") + std::string(PAWNS));
    gui.Exchange("go");
    // Each search leaves its statistics in the log; the second is that of the ponder search.
    std::string log = LogWithSearches(directory, 2);
    const std::string predicted = WordAfter(log, "Black(1): ");
    gui.Exchange(predicted);
    EXPECT_THAT(Until(directory.Read("log.001").substr(log.size()), "White(2): "),
                Not(HasSubstr("time limit")));

    log = LogWithSearches(directory, 3);
    const std::string other = WordAfter(log, "Black(2): ") == "a6" ? "h6" : "a6";
    gui.Exchange(other);
    EXPECT_THAT(Until(directory.Read("log.001").substr(log.size()), "White(3): "),
                HasSubstr("time limit"));
}

TEST(Xboard, TheEndOfInputEndsPonderingAndAnalysisButNotTheEnginesOwnSearch) {
    const ScratchDirectory directory;
    {
        XboardEngine gui(directory);
        gui.engine().Send("easy\ndepth 14\ngo");
        EXPECT_THAT(gui.engine().Finish(), HasSubstr("move "));
    }
    {
        XboardEngine gui(directory);
        gui.engine().Send("hard\npost\ngo\n?");
        gui.engine().ReadUntil("Hint: ");
        gui.engine().Finish();
    }
    {
        XboardEngine gui(directory);
        gui.engine().Send("analyze");
        gui.engine().Finish();
    }
}

TEST(Xboard, AFallenFlagEndsTheGameWhenAsked) {
    const ScratchDirectory directory;
    XboardEngine gui(directory);
    // Told to move first, the engine plays White, and "otime" gives Black's clock.
    gui.Exchange("easy\ndepth 1\ngo");
    EXPECT_THAT(gui.Exchange("otime 0"), Not(HasSubstr("ran out of time")));
    gui.Exchange("flag on");
    EXPECT_THAT(gui.Exchange("otime 0"), HasSubstr("1-0 {Black ran out of time}\n"));
    EXPECT_THAT(gui.Exchange("savegame"), HasSubstr("[Result \"1-0\"]"));

    // After "new" the engine plays Black, until its own search is for White.
    EXPECT_THAT(gui.Exchange("new\notime -5"), HasSubstr("0-1 {White ran out of time}\n"));
    const std::string reply = gui.Exchange("black\ne5");
    EXPECT_THAT(reply, HasSubstr("move "));
    EXPECT_THAT(gui.Exchange("otime 0"), HasSubstr("1-0 {Black ran out of time}\n"));
}
