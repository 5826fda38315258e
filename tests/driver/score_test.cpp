/*
 * Runs "score" on a position whose two armies mirror each other and checks that the groups listed
 * come to zero, then that the command is refused during a search.
 */
#include "driver/tools/score.h"

#include <gmock/gmock.h>

#include "board/fen.h"
#include "common/output.h"
#include "driver/interpreter.h"
#include "support/pattern.h"
#include "support/positions.h"
#include "support/search.h"

using testing::ContainsRegex;
using testing::HasSubstr;

// In a position that is its own mirror image, what each group gives one side it gives the other.
TEST(ScoreCommand, SharesOfMirroredArmiesCancelOut) {
    PrepareSearch("r1bqkb1r/pppp1ppp/2n2n2/4p3/4P3/2N2N2/PPPP1PPP/R1BQKB1R w KQkq -");
    display_options = SHOW_ALWAYS;
    const std::string output = OutputOf([] { ExecuteCommand("score"); });
    for (const std::string_view group : {"pawns", "passed pawns", "knights", "bishops", "rooks",
                                         "queens", "kings", "development"}) {
        EXPECT_THAT(output, ContainsRegex(std::string(group) + "\\.+   0\\.00  \\| "));
    }
    // A net 0.00 could also come from terms that are not counted at all, so the knights must show
    // a share for one side and a negative one for the other.
    EXPECT_THAT(output, ContainsRegex("knights\\.+   0\\.00  \\|    0\\." DIGIT
                                      "+ .*\\|   -0\\." DIGIT "+ "));
    EXPECT_THAT(output, HasSubstr("total.......... "));

    thinking = true;
    EXPECT_EQ(ExecuteCommand("score"), COMMAND_BUSY);
    thinking = false;
}
