#include <gmock/gmock.h>

#include "support/books.h"

TEST(BookLearning, AWonLineIsPlayedUntilLossesTurnTheEngineAwayForGood) {
    const ScratchDirectory directory;
    BuildBook(directory);
    {
        Engine engine(directory);
        engine.Send("ponder off");
        // A first win with e5 makes it the engine's favourite.
        int games = 0;
        while (ReplyToE4(engine) != "e5") ASSERT_LT(++games, 30);
        EndGame(engine, "0-1");
        EXPECT_EQ(ReplyToE4(engine), "e5");

        // Every game with e5 is now lost. The first loss only takes back the win, the second one
        // makes the move bad.
        int losses = 0;
        for (games = 0; losses < 2; ++games) {
            ASSERT_LT(games, 60);
            if (ReplyToE4(engine) != "e5") continue;
            EndGame(engine, "1-0");
            ++losses;
        }
        for (games = 0; games < 10; ++games) EXPECT_EQ(ReplyToE4(engine), "c5");
        engine.Finish();
    }

    // The book keeps what was learned.
    Engine engine(directory);
    engine.Send("ponder off");
    for (int games = 0; games < 10; ++games) EXPECT_EQ(ReplyToE4(engine), "c5");
    engine.Finish();
}

// The engine builds a book in the place of the one that it has open, and plays from the new one.
TEST(BookFiles, ANewBookReplacesTheOneInUse) {
    const ScratchDirectory directory;
    BuildBook(directory);
    directory.Write("other.pgn", "[Result \"*\"]\n1. e4 d5 *\n\n[Result \"*\"]\n1. e4 d5 *\n");
    Engine engine(directory);
    engine.Send("ponder off\nbook create other.pgn 10");
    engine.ReadUntil("book contains 2 unique positions");
    EXPECT_EQ(ReplyToE4(engine), "d5");
    engine.Finish();
}
