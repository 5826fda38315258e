// Builds a book as the book command does, but with a sort buffer of any size, so that a large
// build in one run can be compared with the same build in several.
//
// build_book <pgn file> <book file> <plies> <moves sorted at a time>

#include <cstdlib>

#include "board/attacks.h"
#include "book/builder.h"
#include "common/output.h"
#include "common/text.h"

int main(int argc, char** argv) {
    constexpr int ARGUMENTS = 5;
    if (argc != ARGUMENTS) {
        Print("usage:  build_book <pgn file> <book file> <plies> <moves sorted at a time>\n");
        return EXIT_FAILURE;
    }
    InitMagicAttackTables();
    const BookRecipe recipe{.name = argv[2],
                            .pgn_path = argv[1],
                            .max_plies = ParseInt(argv[3]),
                            .run_length = static_cast<std::size_t>(ParseInt64(argv[4]))};
    return BuildBook(recipe) ? EXIT_SUCCESS : EXIT_FAILURE;
}
