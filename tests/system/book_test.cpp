#include <gmock/gmock.h>

#include <array>

#include "common/format.h"
#include "support/books.h"

namespace {

// Black's moves of a line and the other reply that the book has for each, after White's move.
constexpr std::array<std::array<std::string_view, 3>, 8> LINE = {{
    {"e4", "e5", "c5"},
    {"Nf3", "Nc6", "d6"},
    {"Bb5", "a6", "Nf6"},
    {"Ba4", "Nf6", "d6"},
    {"O-O", "Be7", "b5"},
    {"Re1", "b5", "d6"},
    {"Bb3", "d6", "O-O"},
    {"c3", "O-O", "Na5"},
}};

// Black has a choice at each move of the line, whose moves were played more often than the
// others: an engine that considers one move only plays the line.
void BuildLineBook(const ScratchDirectory& directory) {
    std::string games;
    std::string moves;
    for (std::size_t at = 0; at < LINE.size(); ++at) {
        const auto& [white, black, other] = LINE[at];
        moves += Format("%d. %s ", at + 1, white);
        games += Format("[Result \"*\"]\n%s%s *\n\n", moves, other);
        moves += Format("%s ", black);
    }
    for (int times = 0; times < 3; ++times) games += Format("[Result \"*\"]\n%s*\n\n", moves);
    directory.Write("games.pgn", games);
    EXPECT_THAT(RunEngine(directory, "book create games.pgn 16\n", {"log off"}),
                testing::HasSubstr("book contains 24 unique positions"));
}

// White's moves of the line, to which the engine answers with Black's.
void PlayLine(Engine& engine) {
    std::string lines = "new";
    for (const auto& [white, black, other] : LINE) lines += Format("\n%s", white);
    engine.Send(lines + "\nping 1");
}

// The ping is answered after the last write of the learning.
void SendResult(Engine& engine, std::string_view result) {
    engine.Send(Format("result %s\nping 2", result));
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

// Two engines in one directory, as in a match of the engine against itself, end their games at the
// same moment and learn into the same records of one book. One of them wins and the other loses,
// and when both results land they cancel: the book is again as it was built. An update that read
// a record before the other one wrote it would undo that one. Such an overlap is rare in one game,
// and hundreds of games all but ensure it.
TEST(BookLearning, TwoEnginesThatLearnIntoOneBookAtOnceLoseNothing) {
    constexpr int GAMES = 500;
    const ScratchDirectory directory;
    BuildLineBook(directory);
    const std::string built = directory.Read("book.bin");
    const std::vector<std::string> settings = {"log off", "book width 1"};
    Engine winner(directory, settings);
    Engine loser(directory, settings);
    const auto play_both_lines = [&] {
        PlayLine(winner);
        PlayLine(loser);
        for (Engine* engine : {&winner, &loser}) {
            EXPECT_THAT(engine->ReadUntil("pong 1"), testing::HasSubstr("Black(8): O-O"));
        }
    };

    // One after the other: each result changes the book, and the other one takes that back.
    play_both_lines();
    SendResult(winner, "0-1");
    winner.ReadUntil("pong 2");
    EXPECT_FALSE(directory.Read("book.bin") == built);
    SendResult(loser, "1-0");
    loser.ReadUntil("pong 2");
    EXPECT_TRUE(directory.Read("book.bin") == built);

    for (int game = 0; game < GAMES && !testing::Test::HasFailure(); ++game) {
        play_both_lines();
        SendResult(winner, "0-1");
        SendResult(loser, "1-0");
        winner.ReadUntil("pong 2");
        loser.ReadUntil("pong 2");
        EXPECT_TRUE(directory.Read("book.bin") == built) << "after game " << game + 1;
    }
    winner.Finish();
    loser.Finish();
}
