// The books in use. The main book knows how often each move was played and receives what is
// learned; a selection book, if there is one, says which of the moves to prefer.
#pragma once

#include <memory>
#include <string>

#include "platform/files.h"

struct BookFile {
    std::string path;
    FileMode mode;
    File file;
};

// Null for no book. A file stays open for as long as any of these names it.
using Book = std::shared_ptr<BookFile>;

inline Book book_file;         // book.bin, or the book that was built last
inline Book books_file;        // books.bin, the usual selection book
inline Book bookc_file;        // bookc.bin, the selection book against computers
inline Book book_select_file;  // the selection book of this game

Book OpenBook(const std::string& path, FileMode mode);

// Opens the three books of the book directory, and says what is amiss.
void OpenBooks();

void CloseBooks();

// After CloseBooks: book.bin and books.bin of the book directory, if they are there, become the
// main and the selection book again.
void ReopenBooks();

// Renames a finished book. Whoever had a book of that name open goes on with the new one.
bool ReplaceBook(const std::string& finished, const std::string& path);
