#include "support/books.h"

#include <gmock/gmock.h>

#include "common/format.h"

void BuildBook(const ScratchDirectory& directory) {
    std::string games;
    for (const std::string_view reply : {"e5", "c5", "e5", "c5"}) {
        games += Format("[Result \"*\"]\n1. e4 %s *\n\n", reply);
    }
    directory.Write("games.pgn", games);
    EXPECT_THAT(RunEngine(directory, "book create games.pgn 10\n", {"log off"}),
                testing::HasSubstr("book contains 3 unique positions"));
}

std::string ReplyToE4(Engine& engine) {
    engine.Send("new\ne4");
    return WordAfter(engine.ReadUntil("Black(1): "), "Black(1): ");
}

// The ping is answered after the last write of the learning, which another engine may be waiting
// to read.
void EndGame(Engine& engine, std::string_view result) {
    engine.Send(Format("result %s\nping 1", result));
    engine.ReadUntil("pong 1");
}
