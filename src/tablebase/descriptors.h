// The catalogue of the 440 tables of three to six men, as their files were built.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

enum TbFlags : unsigned {
    TB_SYMMETRIC = 1,  // both sides have the same men, and side 0's file serves both
    TB_TWO_BYTE = 2,   // some mates are too long for entries of one byte
    TB_SPLIT = 4,      // stored in numbered parts of 2 GB
};

// Side 0 of a table holds the positions with its first side to move, side 1 the others.
struct TbDescriptor {
    int id;
    char name[8];
    std::uint64_t entries[2];  // by side: the highest index of a legal position, plus one
    unsigned flags = 0;

    int men() const { return static_cast<int>(std::string_view(name).size()); }
    int entry_bytes() const { return flags & TB_TWO_BYTE ? 2 : 1; }
    int stored_side(int side) const { return flags & TB_SYMMETRIC ? 0 : side; }
};

constexpr int TB_TABLES = 440;

// By id. Row 0, the bare kings, only holds a place.
extern const std::array<TbDescriptor, TB_TABLES + 1> tb_descriptors;
