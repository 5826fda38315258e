/*
 * Checks the referee exchange at three levels: tags and results taken from ptp pairs, the line
 * loop of EPDComm with a small handler, and whole games through EPDSlaveMode with a stub engine.
 * An exchange starts from a script in a fresh scratch directory, runs to its end, and is judged by
 * its return value and the exact lines answered. The stub keeps its own board, which both sides'
 * moves advance, so a move lost or played twice shows in a later answer.
 */
#include "epd/kit/referee.h"

#include <gmock/gmock.h>

#include "epd/kit/slave.h"
#include "epd/kit_support.h"
#include "platform/process.h"
#include "support/positions.h"
#include "support/scratch_directory.h"

namespace {

// Scripted records all carry the initial position, however far the game has gone, so a later
// position in an answer comes from the slave's own game and not from the script.
std::string Line(std::string_view operations) {
    return INITIAL + ' ' + std::string(operations) + '\n';
}

// Written even when the script is empty, so answers equal to this line alone mean that no reply
// was given.
const std::string SIGN_ON = Line("refreq sign_on;");

// The referee's lines are all written before the engine reads them: the peer plays a fixed script.
struct Referee {
    ScratchDirectory directory;

    // A base path only: the kit reads the lines in pipe.pc1 and leaves its own in pipe.pc0.
    std::string Pipe() const { return directory.Path("pipe"); }
    std::string Answers() const { return directory.Read("pipe.pc0"); }
    void Script(std::string_view lines) const { directory.Write("pipe.pc1", lines); }
};

// An engine that plays the first legal move, and names it with both coordinates of its origin,
// which the kit must put into standard SAN.
struct FirstMoveEngine {
    EPDPosition position;
    int searches = 0;
    std::optional<std::string> says{};  // in place of its move

    // The callbacks point back to this object, which must therefore outlive the exchange. In order
    // they start a game, play a given move, and search. The second returns false and leaves the
    // board alone if the text does not decode.
    EPDSlaveEngine Interface() {
        return {
            [this] { position = EPDInitialPosition(); },
            [this](std::string_view text) {
                const auto move = EPDSANDecode(position, text);
                if (move) position = EPDExecute(position, *move);
                return move.has_value();
            },
            [this]() -> std::optional<std::string> {
                ++searches;
                if (says) return says;
                // Needs at least one legal move, so the kit must notice mate or stalemate itself
                // and not ask for a search there.
                const EPDMove move = EPDGenerateLegal(position).front();
                position = EPDExecute(position, move);
                EPDSANStyle style{};
                // The first knight move is thus given as Nb1c3, and the answer must still say Nc3.
                style[EPD_FROM_FILE] = style[EPD_FROM_RANK] = 1;
                return EPDSANEncodeStyled(move, style);
            },
        };
    }
};

}  // namespace

TEST(KitReferee, TakesKnownTagsAndResults) {
    EPDGame game;
    const auto inform = [&](const std::string& pairs) {
        EPDGameTagsFromPTP(game, EPDDecode(INITIAL + " ptp " + pairs + ";").value().operations[0]);
        return game.result;
    };
    // Opening is not among the seven tags kept, white in lower case does not count as White, and
    // the last name, Black, has no value. All three leave their slots empty.
    EXPECT_EQ(inform("Event \"A test\" Opening x white y Result 0-1 Black"), EPDResult::BlackWins);
    EXPECT_THAT(game.tags, testing::ElementsAre("A test", "", "", "", "", "", "0-1"));
    // The game is shared by these calls, so an unknown result leaves the earlier one standing,
    // while the empty one below clears it.
    EXPECT_EQ(inform("Result draw"), EPDResult::BlackWins);
    EXPECT_EQ(inform("Result \"\""), EPDResult::Unknown);
}

TEST(KitReferee, OnlyDisconnectEndsTheExchangeWell) {
    const std::string answer = Line("refreq reply; sm Nf3;");
    // A line is read 4094 characters at a time, the rest of a longer one as a line of its own.
    const auto padded = [](std::string_view operations, std::size_t length) {
        // The filler brings the record to exactly the length asked for, which must be no less than
        // both ends together or the unsigned subtraction wraps.
        const std::string start = INITIAL + " c0 \"";
        const std::string end = "\"; " + std::string(operations);
        return start + std::string(length - start.size() - end.size(), 'x') + end;
    };
    // With its line feed the first record is 4094 characters and is read whole. The second fills
    // 4094 without one, so the disconnect after it must be read as a new record. What follows a
    // disconnect gets no answer.
    const std::tuple<std::string, bool, std::string> cases[] = {
        {padded("refcom reset;", 4093) + "\n" + Line("refcom respond;") +
             Line("refcom disconnect;") + Line("refcom respond;"),
         true, SIGN_ON + answer},
        {padded("refcom respond;", 4094) + Line("refcom disconnect;"), true, SIGN_ON + answer},
        {"", false, SIGN_ON},
        {Line("refcom respond;"), false, SIGN_ON + answer},
        {Line("refcom fault;") + Line("refcom disconnect;"), false, SIGN_ON},
        {Line("refcom CONCLUDE;") + Line("refcom disconnect;"), false, SIGN_ON},
        {Line("refcom;") + Line("refcom disconnect;"), false, SIGN_ON},
        {"garbage\n" + Line("refcom disconnect;"), false, SIGN_ON},
    };
    const auto handler = [](EPDRefcom command, const EPDRecord& record, auto& reply) {
        if (command == EPDRefcom::Respond) {
            reply = EPDReplyRecord(record.position, EPDSANDecode(record.position, "Nf3"));
        }
        return command != EPDRefcom::Fault;
    };
    for (const auto& [input, success, output] : cases) {
        const Referee referee;
        referee.Script(input);
        EXPECT_EQ(EPDComm(referee.Pipe(), handler), success) << input;
        EXPECT_EQ(referee.Answers(), output) << input;
    }
    EXPECT_FALSE(EPDComm("/nonexistent/pipe", handler));
}

TEST(KitSlave, PlaysGamesAndSavesThemOneAfterTheOther) {
    const Referee referee;
    // The sm on a respond is the opponent's move, played before the search: after d2d4 the engine
    // answers a5 from a board that already has the pawn on d4. Answers show the position before
    // the engine's own move.
    referee.Script(
        Line("refcom reset;") + Line("refcom respond;") + Line("refcom execute; sm e7e5;") +
        Line("refcom respond;") + Line("ptp Event Test White A Result 1-0 Round; refcom inform;") +
        Line("refcom conclude;") +  // and now the engine plays Black
        Line("refcom reset;") + Line("refcom execute; sm e4;") + Line("refcom respond;") +
        Line("refcom respond; sm d2d4;") + Line("refcom conclude;") + Line("refcom disconnect;"));
    FirstMoveEngine engine;
    EXPECT_EQ(
        OutputOf([&] {
            EXPECT_TRUE(EPDSlaveMode(referee.Pipe(), engine.Interface(), referee.directory.path()));
        }),
        "Pelmor slave mode begin\nPelmor slave mode end\n");

    EXPECT_EQ(
        referee.Answers(),
        SIGN_ON + INITIAL + " refreq reply; sm Nc3;\n" +
            "rnbqkbnr/pppp1ppp/8/4p3/8/2N5/PPPPPPPP/R1BQKBNR w KQkq e6 refreq reply; sm Rb1;\n" +
            "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 refreq reply; sm a6;\n" +
            "rnbqkbnr/1ppppppp/p7/8/3PP3/8/PPP2PPP/RNBQKBNR b KQkq d3 refreq reply; sm a5;\n");
    const std::string empty_tags =
        "[Event \"\"]\n[Site \"\"]\n[Date \"\"]\n[Round \"\"]\n[White \"\"]\n[Black \"\"]\n";
    // Both games end up in one file. The second shows that tags and result start afresh at a
    // reset: nothing of Test, A or 1-0 is left, and its moves end in an asterisk.
    EXPECT_EQ(referee.directory.Read(EPDSlaveFileName('c', "pgn")),
              "[Event \"Test\"]\n[Site \"\"]\n[Date \"\"]\n[Round \"\"]\n[White \"A\"]\n"
              "[Black \"\"]\n[Result \"1-0\"]\n\n1. Nc3 e5 2. Rb1 1-0\n\n" +
                  empty_tags + "[Result \"\"]\n\n1. e4 a6 2. d4 a5 *\n\n");
    EXPECT_FALSE(referee.directory.Has(EPDSlaveFileName('h', "pml")));
}

TEST(KitSlave, KeepsTheGameOnItsHistoryFile) {
    const Referee referee;
    // Without conclude or disconnect the exchange fails, but the moves of both sides so far must
    // remain on file.
    referee.Script(Line("refcom reset;") + Line("refcom execute; sm e2-e4;") +
                   Line("refcom respond;"));
    FirstMoveEngine engine;
    OutputOf([&] {
        EXPECT_FALSE(EPDSlaveMode(referee.Pipe(), engine.Interface(), referee.directory.path()));
    });
    EXPECT_EQ(referee.directory.Read(EPDSlaveFileName('h', "pml")), "       e4\n       a6\n");

    char number[8];
    // Process number 70000 gives 04464, and 40000 wraps to -25536, which with its terminator still
    // fits the eight bytes.
    std::snprintf(number, sizeof number, "%05d", static_cast<short>(ProcessId() & 0xffff));
    EXPECT_EQ(EPDSlaveFileName('h', "pml"), "h" + std::string(number) + ".pml");
}

TEST(KitSlave, AnswersWithoutAMoveWhenThereIsNone) {
    const Referee referee;
    // Qh4 mates, so the reply carries the position after it and no sm operation, and the engine is
    // never asked.
    referee.Script(Line("refcom reset;") + Line("refcom execute; sm f3;") +
                   Line("refcom execute; sm e5;") + Line("refcom execute; sm g4;") +
                   Line("refcom respond; sm Qh4;") + Line("refcom disconnect;"));
    FirstMoveEngine engine;
    OutputOf([&] {
        EXPECT_TRUE(EPDSlaveMode(referee.Pipe(), engine.Interface(), referee.directory.path()));
    });
    EXPECT_EQ(
        referee.Answers(),
        SIGN_ON + "rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - refreq reply;\n");
    EXPECT_EQ(engine.searches, 0);
}

TEST(KitSlave, EndsWithFailureAtWhatTheProtocolDoesNotForesee) {
    const std::string reset = Line("refcom reset;");
    // Commands before a reset or after a conclude fail, as do missing or illegal moves and an
    // inform without tags.
    const std::pair<std::string, std::string> cases[] = {
        {Line("refcom execute; sm e4;"), ""},
        {Line("refcom respond;"), ""},
        {Line("ptp Event Test; refcom inform;"), ""},
        {Line("refcom conclude;"), ""},
        {reset + Line("refcom conclude;") + Line("refcom conclude;"), ""},
        {reset + Line("refcom execute;"), ""},
        {reset + Line("refcom execute; sm;"), ""},
        {reset + Line("refcom execute; sm e5;"), ""},
        {reset + Line("refcom respond; sm Ke2;"), ""},
        {reset + Line("refcom inform;"), ""},
        {reset + Line("refcom fault;"), "EPDCommHandler: refcom fault\n"},
    };
    for (const auto& [script, message] : cases) {
        const Referee referee;
        // The closing disconnect would end the exchange well if the kit passed over the bad
        // command, so false shows that it stopped there.
        referee.Script(script + Line("refcom disconnect;"));
        FirstMoveEngine engine;
        EXPECT_EQ(OutputOf([&] {
                      EXPECT_FALSE(EPDSlaveMode(referee.Pipe(), engine.Interface(),
                                                referee.directory.path()));
                  }),
                  "Pelmor slave mode begin\n" + message + "Pelmor slave mode end\n")
            << script;
        EXPECT_EQ(referee.Answers(), SIGN_ON) << script;
    }

    const Referee referee;
    referee.Script(reset + Line("refcom respond;") + Line("refcom disconnect;"));
    FirstMoveEngine engine;
    // Text that names no move must end the exchange without a reply.
    engine.says = "pass";
    OutputOf([&] {
        EXPECT_FALSE(EPDSlaveMode(referee.Pipe(), engine.Interface(), referee.directory.path()));
    });
    EXPECT_EQ(referee.Answers(), SIGN_ON);
}
