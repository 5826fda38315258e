// The one scheme by which every table numbers its positions. scheme.cpp derives a table's digits
// from its material; index.cpp computes them for a position.
//
// The board is first mirrored so that the mover's king stands in a fixed part of it. The index is
// then a mixed-radix number. Its compact part counts the king pair and the mover's men, who never
// stand where they give a close check. Its dense part counts the other men over the squares still
// free. Like men share one digit, so their order does not matter. Positions with an en passant
// capture follow all others, in a region of the same make with one more digit for the capture.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "tablebase/descriptors.h"
#include "tablebase/index/tables.h"
#include "tablebase/material.h"

// Seven files from which a pawn captures to the left, and seven to the right.
constexpr int TB_EN_PASSANT_CAPTURES = 14;

// All the men of one type that one side has.
struct TbGroup {
    bool moves;  // they belong to the side to move
    int type;
    int size;

    int ordinal_type() const { return moves ? type : TB_UNRESTRICTED_PAWN; }  // when compact
    bool operator==(const TbGroup&) const = default;
};

struct TbDenseDigit {
    TbGroup group;
    std::uint32_t weight;
};

struct TbRegion {
    std::uint64_t start = 0;
    std::span<const std::uint32_t> king_pair_offsets;
    std::vector<TbGroup> compact;     // the most significant first
    std::vector<TbDenseDigit> dense;  // in the order in which they take their squares
    std::uint32_t dense_range = 1;
};

// The index function of one side of one table.
struct TbIndexScheme {
    bool first_side_moves = true;
    bool has_pawns = false;
    bool colours_exchanged = false;    // side 1 of a symmetric table is numbered as its side 0
    bool compact_part_turned = false;  // it sees the board upside down
    int mover_pawns = 0;
    TbRegion ordinary;
    TbRegion en_passant;  // starts at 0 unless both sides have pawns

    // The position must be legal and have the table's material. `flip` says that the first side is
    // Black. An en passant square at which no pawn can capture counts as none.
    std::uint64_t operator()(const TbPieceList& first, const TbPieceList& second,
                             int en_passant_square, bool flip) const;
};

TbIndexScheme TbMakeIndexScheme(const TbDescriptor& table, int side);
