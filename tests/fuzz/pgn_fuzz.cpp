// A PGN file, read into the game from its start and onto the position on the board, and built
// into a book.
#include "driver/interpreter.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    StartEngine();
    WriteScratchFile("games.pgn", AsText(data, size));
    ExecuteCommand("read games.pgn");
    ExecuteCommand("reada games.pgn");
    ExecuteCommand("book create games.pgn 60");
    return 0;
}
