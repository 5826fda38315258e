/*
 * Checks the text written for a game: escaped tags, move numbers that follow the starting
 * position, and the wrapping of long movetext.
 */
#include "epd/kit/game.h"

#include <gtest/gtest.h>

#include "epd/kit_support.h"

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
    // 76 characters, a space and "e4" make exactly 79 and stay together; with "Nf3" it would be
    // 80, so the line breaks.
    const std::string word(76, 'x');
    EXPECT_EQ(EPDWrapWords({word, "e4", word, "Nf3", "*"}), word + " e4\n" + word + "\nNf3 *\n");
}
