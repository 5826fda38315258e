#include <gmock/gmock.h>

#include "common/format.h"
#include "support/engine.h"

using testing::HasSubstr;

namespace {

// A book whose only position for Black is the one after e4, where it has two equal replies.
void BuildBook(const ScratchDirectory& directory) {
    std::string games;
    for (const std::string_view reply : {"e5", "c5", "e5", "c5"}) {
        games += Format("[Result \"*\"]\n1. e4 %s *\n\n", reply);
    }
    directory.Write("games.pgn", games);
    EXPECT_THAT(RunEngine(directory, "book create games.pgn 10\n"),
                HasSubstr("book contains 3 unique positions"));
}

// The engine plays Black, as in every new game at the console, and answers e4 from its book.
std::string ReplyToE4(Engine& engine) {
    engine.Send("new\ne4");
    return WordAfter(engine.ReadUntil("Black(1): "), "Black(1): ");
}

// Ends the game with the result, from White's view, and waits until the book has learned from it.
void EndGame(Engine& engine, std::string_view result) {
    engine.Send(Format("result %s", result));
    engine.ReadUntil("Updating book database");
}

}  // namespace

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
