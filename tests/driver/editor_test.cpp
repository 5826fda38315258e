#include "driver/commands/editor.h"

#include <gtest/gtest.h>

#include <ranges>

#include "common/format.h"
#include "common/input.h"
#include "common/output.h"
#include "common/text.h"
#include "driver/interpreter.h"
#include "support/positions.h"

// An edit neither ends a game nor takes up one that was over; an impossible board gives the
// position that the game began with, not the usual array.
TEST(Editor, KeepsTheGamesStartAndWhetherItIsOver) {
    constexpr std::string_view START = "4k3/8/8/8/8/8/4P3/4K3 b - -";
    const std::pair<std::vector<std::string>, std::string_view> cases[] = {
        {{"xe4", "."}, "8/3k4/8/8/8/8/8/4K3 b - -"},
        {{"xd7", "."}, START},
    };
    SetUpPosition(START);
    display_options = SHOW_ALWAYS;
    for (const auto& [lines, after] : cases) {
        ExecuteCommand(Format("setboard %s", START));
        PlayMoves("Kd7 e4");
        game_over = true;
        for (const std::string& line : std::views::reverse(lines)) UnreadLine(line);
        const std::string output = OutputOf([] { ExecuteCommand("edit"); });
        EXPECT_EQ(CurrentFen(), after);
        EXPECT_EQ(initial_position, after);
        EXPECT_TRUE(game_over);
        EXPECT_EQ(Contains(output, "Illegal position, using normal initial chess position\n"),
                  after == START);
    }
}
