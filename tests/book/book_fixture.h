// Small books, built in a directory that is the current one while a test runs.
#pragma once

#include <gmock/gmock.h>

#include <filesystem>

#include "board/fen.h"
#include "book/builder.h"
#include "book/open_books.h"
#include "support/positions.h"
#include "support/scratch_directory.h"

inline std::string Game(std::string_view moves, std::string_view result = "*", int times = 1) {
    std::string pgn;
    while (times-- > 0) pgn += Format("[Site \"?\"]\n[Result \"%s\"]\n%s\n", result, moves);
    return pgn;
}

struct BookTest : testing::Test {
    BookTest() {
        std::filesystem::current_path(directory.path());
        SetUpPosition(STANDARD_FEN);
    }
    ~BookTest() override {
        CloseBooks();
        std::filesystem::current_path(home);
    }

    // Returns the builder's output.
    std::string Build(std::string_view pgn, BookRecipe recipe = {"book.bin", "", 99}) const {
        recipe.pgn_path = directory.Write("games.pgn", pgn);
        return OutputOf([&] { BuildBook(recipe); });
    }

    // Of the last of these moves.
    static HashKey Key(const std::string& moves, std::string_view fen = STANDARD_FEN) {
        const std::size_t last = moves.rfind(' ') + 1;
        SetUpPosition(fen);
        PlayMoves(moves.substr(0, last));
        return BookKey(root_block, GAME_PLY, wtm, MoveNamed(moves.substr(last)));
    }

    // All zeros when the main book does not have the move.
    static BookRecord Record(HashKey key) {
        BookCluster cluster = ReadBookCluster(book_file->file.get(), BookSlot(key));
        return cluster.Find(key) ? *cluster.Find(key) : BookRecord{};
    }

    const std::filesystem::path home = std::filesystem::current_path();
    const ScratchDirectory directory;
};
