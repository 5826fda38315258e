#include "driver/commands/game.h"

#include <gmock/gmock.h>

#include "common/history.h"
#include "common/output.h"
#include "driver/interpreter.h"
#include "support/positions.h"

using testing::HasSubstr;

// "white" and "black" make a side to move by passing the turn of the other, which a side in check
// cannot do: its king would be left to be taken.
TEST(PlaySide, PassesTheTurnOnlyOfASideThatIsNotInCheck) {
    display_options = SHOW_ALWAYS;
    SetUpPosition("rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq -");
    PlayMoves("Qh5 Nc6");
    ExecuteCommand("black");
    EXPECT_EQ(wtm, BLACK);
    EXPECT_EQ(ReadHistoryRecord(GamePly() - 1), PASS_RECORD);

    PlayMoves("Nf6 Qxf7+");
    force_mode = true;
    EXPECT_THAT(OutputOf([] { ExecuteCommand("white"); }),
                HasSubstr("ERROR.  Black is in check and cannot pass."));
    EXPECT_EQ(wtm, BLACK);
    EXPECT_TRUE(force_mode);
}
