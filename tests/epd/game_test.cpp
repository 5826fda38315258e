#include "epd/kit/game.h"

#include <gmock/gmock.h>

#include "epd/kit/referee.h"
#include "epd/kit_support.h"
#include "support/scratch_directory.h"

TEST(KitGame, WritesPgnWithEscapedTagsOfAnyLength) {
    EPDGame game = KitGame(INITIAL, "e4 e5 Nf3");
    const std::string long_name(1000, 'x');
    game.tags = {"a \"b\" \\", "", "", "", long_name, "", "1-0"};
    EXPECT_EQ(EPDGamePGN(game),
              "[Event \"a \\\"b\\\" \\\\\"]\n[Site \"\"]\n[Date \"\"]\n[Round \"\"]\n[White \"" +
                  long_name + "\"]\n[Black \"\"]\n[Result \"1-0\"]\n\n1. e4 e5 2. Nf3 *\n\n");
}

TEST(KitGame, MovetextStartsAnywhereAndWrapsAfterColumn79) {
    EXPECT_EQ(EPDGameMovetext({}), "*\n");
    EXPECT_EQ(EPDGameMovetext(KitGame("4k3/8/8/8/8/8/8/4K3 b - - fmvn 12;", "Kd8 Kd1")),
              "12. ... Kd8 13. Kd1 *\n");
    const std::string word(76, 'x');
    EXPECT_EQ(EPDWrapWords({word, "e4", word, "Nf3", "*"}), word + " e4\n" + word + "\nNf3 *\n");
}

TEST(KitReferee, TakesKnownTagsAndResults) {
    EPDGame game;
    const auto inform = [&](const std::string& pairs) {
        EPDGameTagsFromPTP(game, EPDDecode(INITIAL + " ptp " + pairs + ";").value().operations[0]);
        return game.result;
    };
    EXPECT_EQ(inform("Event \"A test\" Opening x white y Result 0-1 Black"), "0-1");
    EXPECT_THAT(game.tags, testing::ElementsAre("A test", "", "", "", "", "", "0-1"));
    EXPECT_EQ(inform("Result draw"), "0-1");
    EXPECT_EQ(inform("Result \"\""), "*");
}

TEST(KitReferee, OnlyDisconnectEndsTheExchangeWell) {
    const auto line = [](const char* command) { return INITIAL + " refcom " + command + ";\n"; };
    const std::string sign_on = INITIAL + " refreq sign_on;\n";
    const std::string answer = INITIAL + " refreq reply; sm Nf3;\n";
    const std::tuple<std::string, bool, std::string> cases[] = {
        {line("reset") + line("respond") + line("disconnect") + line("respond"), true,
         sign_on + answer},
        {"", false, sign_on},
        {line("respond"), false, sign_on + answer},
        {line("fault") + line("disconnect"), false, sign_on},
        {line("CONCLUDE") + line("disconnect"), false, sign_on},
        {"garbage\n" + line("disconnect"), false, sign_on},
    };
    const auto handler = [](EPDRefcom command, const EPDRecord& record, auto& reply) {
        if (command == EPDRefcom::Respond) {
            reply = EPDReplyRecord(record.position, EPDSANDecode(record.position, "Nf3"));
        }
        return command != EPDRefcom::Fault;
    };
    for (const auto& [input, success, output] : cases) {
        const ScratchDirectory directory;
        directory.Write("pipe.pc1", input);
        EXPECT_EQ(EPDComm(directory.Path("pipe"), handler), success) << input;
        EXPECT_EQ(directory.Read("pipe.pc0"), output) << input;
    }
}
