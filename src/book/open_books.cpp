/*
 * Opens, closes and replaces the book files behind the shared book handles, where null means that
 * a book is not in use. The main book is opened for update if possible and otherwise for reading,
 * and is dropped again if its version word is too old.
 */
#include "book/open_books.h"

#include <vector>

#include "book/format.h"
#include "common/output.h"
#include "common/paths.h"

namespace {

// Learning needs to write, but a book that can only be read still has its moves.
Book OpenLearningBook(const std::string& path) {
    Book book = OpenBook(path, FileMode::Update);
    return book ? book : OpenBook(path, FileMode::Read);
}

// True only if an open book was turned away. A missing one gives false, so OpenBooks then keeps
// books.bin.
bool RefuseOldVersion() {
    if (!book_file || HasUsableVersion(book_file->file.get())) return false;
    PrintMasked(SHOW_ALWAYS, "\nERROR!  book.bin not made by version 23.0 or later\n");
    book_file = nullptr;
    return true;
}

void OpenMainBook() {
    const std::string path = book_path + "/book.bin";
    book_file = OpenLearningBook(path);
    if (book_file && book_file->mode == FileMode::Update) return;
    if (book_file) {
        PrintMasked(SHOW_GENERAL, "unable to open book file [%s] for \"write\".\n", path);
        PrintMasked(SHOW_GENERAL, "learning is disabled\n");
    } else {
        PrintMasked(SHOW_GENERAL, "unable to open book file [%s].\nbook is disabled\n", path);
    }
}

}  // namespace

Book OpenBook(const std::string& path, FileMode mode) {
    File file = OpenFile(path, mode);
    if (!file) return nullptr;
    // Another engine may be learning into the same book, and a buffer would hide what it wrote.
    std::setvbuf(file.get(), nullptr, _IONBF, 0);
    // ReplaceBook needs the path and mode to open the same book again.
    return std::make_shared<BookFile>(BookFile{path, mode, std::move(file)});
}

void OpenBooks() {
    OpenMainBook();
    // Both handles share one open file here, whereas ReopenBooks gives book_select_file its own
    // and leaves books_file alone.
    book_select_file = books_file = OpenBook(book_path + "/books.bin", FileMode::Read);
    if (!books_file) {
        PrintMasked(SHOW_GENERAL, "unable to open book file [%s/books.bin].\n", book_path);
    }
    bookc_file = OpenBook(book_path + "/bookc.bin", FileMode::Read);
    if (bookc_file) {
        PrintMasked(SHOW_GENERAL, "found computer opening book file [%s].\n", bookc_file->path);
    }
    if (RefuseOldVersion()) books_file = book_select_file = nullptr;
}

void ReopenBooks() {
    book_file = OpenLearningBook(book_path + "/book.bin");
    RefuseOldVersion();
    book_select_file = OpenBook(book_path + "/books.bin", FileMode::Read);
}

void CloseBooks() {
    book_file = books_file = bookc_file = book_select_file = nullptr;
}

bool ReplaceBook(const std::string& finished, const std::string& path) {
    // Windows replaces no file that is open.
    std::vector<std::pair<Book*, FileMode>> users;
    // Handles can share a file, which closes only when its last owner lets go, so each one that
    // matches is reset before the renaming.
    for (Book* book : {&book_file, &books_file, &bookc_file, &book_select_file}) {
        if (!*book || !SameFile((*book)->path, path)) continue;
        users.emplace_back(book, (*book)->mode);
        book->reset();
    }
    const bool replaced = RenameOver(finished, path);
    // Done even if the renaming failed, so that the old book comes back into use.
    for (const auto& [book, mode] : users) *book = OpenBook(path, mode);
    return replaced;
}
