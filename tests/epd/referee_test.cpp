#include "epd/kit/referee.h"

#include <gmock/gmock.h>

#include "epd/kit_support.h"
#include "support/scratch_directory.h"

namespace {

std::string Line(std::string_view operations) {
    return INITIAL + ' ' + std::string(operations) + '\n';
}

const std::string SIGN_ON = Line("refreq sign_on;");

// The referee's lines are all written before the engine reads them: the peer plays a fixed script.
struct Referee {
    ScratchDirectory directory;

    std::string Pipe() const { return directory.Path("pipe"); }
    std::string Answers() const { return directory.Read("pipe.pc0"); }
    void Script(std::string_view lines) const { directory.Write("pipe.pc1", lines); }
};

}  // namespace

TEST(KitReferee, TakesKnownTagsAndResults) {
    EPDGame game;
    const auto inform = [&](const std::string& pairs) {
        EPDGameTagsFromPTP(game, EPDDecode(INITIAL + " ptp " + pairs + ";").value().operations[0]);
        return game.result;
    };
    EXPECT_EQ(inform("Event \"A test\" Opening x white y Result 0-1 Black"), EPDResult::BlackWins);
    EXPECT_THAT(game.tags, testing::ElementsAre("A test", "", "", "", "", "", "0-1"));
    EXPECT_EQ(inform("Result draw"), EPDResult::BlackWins);
    EXPECT_EQ(inform("Result \"\""), EPDResult::Unknown);
}

TEST(KitReferee, OnlyDisconnectEndsTheExchangeWell) {
    const std::string answer = Line("refreq reply; sm Nf3;");
    const std::string long_line = Line("c0 \"" + std::string(5000, 'x') + "\"; refcom reset;");
    const std::tuple<std::string, bool, std::string> cases[] = {
        {long_line + Line("refcom respond;") + Line("refcom disconnect;") + Line("refcom respond;"),
         true, SIGN_ON + answer},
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
