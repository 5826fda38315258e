// The layout of a book file: an index of cluster offsets, the clusters, and a version word. A
// cluster is a count followed by records in key order, and holds every move of the positions whose
// keys begin with its slot number. All numbers are little-endian.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/search_block.h"

enum BookFlag : unsigned {
    BLUNDER = 0x01,      // "??"
    BAD_MOVE = 0x02,     // "?"
    EQUAL_MOVE = 0x04,   // "="
    GOOD_MOVE = 0x08,    // "!"
    FORCED_MOVE = 0x10,  // "!!"
    BLACK_WON = 0x20,    // in a game with this move
    DRAWN = 0x40,
    WHITE_WON = 0x80,
};
constexpr unsigned BAD_MARKS = BLUNDER | BAD_MOVE;
constexpr unsigned GOOD_MARKS = GOOD_MOVE | FORCED_MOVE;

constexpr unsigned WonBy(Colour side) {
    return side == WHITE ? WHITE_WON : BLACK_WON;
}

// The flags of all the marks in a text such as "!?".
unsigned AnnotationFlags(std::string_view marks);

// The mark of the lowest flag that has one, or nothing.
std::string_view AnnotationMark(unsigned flags);

struct BookRecord {
    HashKey position_key;
    unsigned status_flags;
    int played_count;   // in a selection book, the percentage of games that the move should get
    float learn_value;  // in pawns, from the mover's view
};

constexpr int BOOK_SLOTS = 32768;
constexpr int BOOK_WORD_SIZE = 4;
constexpr int BOOK_INDEX_SIZE = BOOK_SLOTS * BOOK_WORD_SIZE;
constexpr std::uint32_t EMPTY_SLOT = 0xFFFFFFFF;
constexpr std::uint32_t MAX_CLUSTER_OFFSET = INT32_MAX;
constexpr std::size_t MAX_CLUSTER_RECORDS = 8000;
constexpr int MAX_PLAYED_COUNT = 0xFFFFFF;

// Of a position's hash key, or of the book key of any of its moves.
constexpr int BookSlot(HashKey key) {
    return static_cast<int>(key >> 49);
}

// A move's key: the top of the hash key before it, and the rest of the one after it.
HashKey BookKey(HashKey before, HashKey after, Colour mover);
HashKey BookKey(SearchBlock& block, int ply, Colour side, Move move);

struct BookCluster {
    std::uint32_t offset = 0;
    std::vector<BookRecord> records;

    BookRecord* Find(HashKey key);  // null when it is not there
};

// Empty unless the slot has a cluster that is whole and sound.
BookCluster ReadBookCluster(std::FILE* book, int slot);

// Puts a cluster back where it was read.
bool WriteBookCluster(std::FILE* book, const BookCluster& cluster);

std::string EncodeBookWord(std::uint32_t word);
std::string EncodeBookCluster(std::span<const BookRecord> records);

std::uint32_t BookVersion();  // the last word of the books that this program builds
bool HasUsableVersion(std::FILE* book);
