// Builds a book from a PGN file of any size, in bounded memory. The book grows under a temporary
// name, so whatever goes wrong, an older one of that name stays as it was.
#pragma once

#include <string>

#include "book/writer.h"

struct BookRecipe {
    std::string name;  // a main book if it contains "book.bin", and else a selection book
    std::string pgn_path;
    int max_plies;  // of each game
    BookFilter filter{};
    std::size_t run_length = 4'000'000;  // the moves that are sorted in memory at a time
};

// Reports its progress and its outcome. The new book becomes the main book in use.
bool BuildBook(const BookRecipe& recipe);
