// The one scheme by which every table numbers its positions, derived from the table's material
// while the program is compiled. index.h turns each table's scheme into its index function.
//
// The board is first mirrored so that the mover's king stands in a fixed part of it. The index is
// then a mixed-radix number. Its compact part counts the king pair and the mover's men, who never
// stand where they give a close check. Its dense part counts the other men over the squares still
// free. Like men share one digit, so their order does not matter. Positions with an en passant
// capture follow all others, in a region of the same make with one more digit for the capture.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "tablebase/descriptors.h"
#include "tablebase/index/tables.h"
#include "tablebase/material.h"

// Seven files from which a pawn captures to the left, and seven to the right.
constexpr int TB_EN_PASSANT_CAPTURES = 14;

// All the men of one type that one side has.
struct TbGroup {
    bool moves = false;  // they belong to the side to move
    int type = 0;
    int size = 0;

    constexpr int ordinal_type() const { return moves ? type : TB_UNRESTRICTED_PAWN; }  // compact
    constexpr bool operator==(const TbGroup&) const = default;
};

// A list of at most four groups that is a constant.
struct TbGroups {
    std::array<TbGroup, TB_MOST_MEN> items{};
    int count = 0;

    constexpr void Add(const TbGroup& group) { items[count++] = group; }
    constexpr TbGroup TakeLast() { return items[--count]; }
    constexpr const TbGroup& operator[](int at) const { return items[at]; }
    constexpr int Find(const TbGroup& group) const {
        int at = 0;
        while (at < count && !(items[at] == group)) ++at;
        return at;
    }
    template <typename Key>
    constexpr void StableSortBy(Key key) {
        for (int at = 1; at < count; ++at) {
            for (int j = at; j > 0 && key(items[j]) < key(items[j - 1]); --j) {
                std::swap(items[j], items[j - 1]);
            }
        }
    }
};

struct TbDenseDigit {
    TbGroup group;
    std::uint32_t weight = 1;
    int men = 0;  // those of the group that the digit numbers
};

// Which of the offset arrays of tables.h the compact men take: the men's ordinal types in
// descending order. Without compact men the king pair alone is the compact number.
struct TbOffsetsKey {
    bool pawns = false;
    int count = 0;
    std::array<int, 3> types{};
};

struct TbRegion {
    TbOffsetsKey offsets;
    TbGroups compact;                               // the most significant first
    std::array<TbDenseDigit, TB_MOST_MEN> dense{};  // in the order in which they take their squares
    int dense_digits = 0;
    std::uint32_t dense_range = 1;
};

// The index function of one side of one table.
struct TbIndexScheme {
    bool exists = false;
    bool first_side_moves = true;
    bool has_pawns = false;
    bool colours_exchanged = false;    // side 1 of a symmetric table is numbered as its side 0
    bool compact_part_turned = false;  // it sees the board upside down
    bool has_en_passant = false;
    int mover_pawns = 0;
    TbRegion ordinary;
    TbRegion en_passant;
};

namespace tb_scheme {

constexpr int PAWN_SQUARES = 48;
constexpr int KINGS = 2;

constexpr bool IsPawn(const TbGroup& group) {
    return group.type == TB_PAWN;
}

// In the order of the table's name: the queens first, the pawns last.
constexpr TbGroups GroupsOf(const TbMaterialCounts& counts, int side, bool moves) {
    TbGroups groups;
    for (int type = TB_QUEEN; type >= TB_PAWN; --type) {
        const int size = counts[TbCountSlot(side, type)];
        if (size > 0) groups.Add({moves, type, size});
    }
    return groups;
}

// All that the families of tables do differently. It concerns the dense part alone.
struct Family {
    bool lowest_type_leads;   // is the most significant digit, and the first to take its square
    bool single_before_pair;  // a single piece takes its square before two like ones do
};

constexpr Family FamilyOf(std::string_view name, bool has_pawns) {
    const std::string_view second_side = name.substr(name.rfind('k') + 1);
    return {.lowest_type_leads = has_pawns && second_side.size() == 2,
            .single_before_pair = !has_pawns};
}

// Pawns take their squares before any piece does, the mover's first.
constexpr TbGroups InPlacingOrder(TbGroups groups, Family family) {
    groups.StableSortBy([&](const TbGroup& group) {
        if (IsPawn(group)) return group.moves ? 0 : 1;
        return family.single_before_pair && group.size > 1 ? 3 : 2;
    });
    return groups;
}

constexpr void AddCompactPart(TbRegion& region, TbGroups groups, bool has_pawns) {
    groups.StableSortBy([](const TbGroup& group) { return -group.size; });
    region.offsets.pawns = has_pawns;
    for (int at = 0; at < groups.count; ++at) {
        for (int man = 0; man < groups[at].size; ++man) {
            region.offsets.types[region.offsets.count++] = groups[at].ordinal_type();
        }
    }
    // Descending, for the offset arrays; equal types stay together.
    auto& types = region.offsets.types;
    for (int at = 1; at < region.offsets.count; ++at) {
        for (int j = at; j > 0 && types[j] > types[j - 1]; --j) std::swap(types[j], types[j - 1]);
    }
    region.compact = groups;
}

// `digits` has the most significant first. A pawn only leaves out the squares of other pawns, a
// piece those of all men placed before it.
constexpr void AddDensePart(TbRegion& region, const TbGroups& digits, Family family,
                            bool en_passant) {
    // The capture fixes a pawn of each side, and the two squares behind the captured one are empty.
    const int fixed_squares = en_passant ? 4 : 0;
    int squares = 64 - KINGS - fixed_squares;
    int pawn_squares = PAWN_SQUARES - fixed_squares;
    const auto men_numbered = [&](const TbGroup& group) {
        return group.size - (en_passant && IsPawn(group));
    };
    const auto place = [&](const TbGroup& group) {
        const int size = men_numbered(group);
        const std::uint32_t range = TbChoose(IsPawn(group) ? pawn_squares : squares, size);
        squares -= size;
        if (IsPawn(group)) pawn_squares -= size;
        return range;
    };
    for (int at = 0; at < region.compact.count; ++at) place(region.compact[at]);

    const auto significance = [&](const TbGroup& group) {
        return digits.count - digits.Find(group);
    };
    const TbGroups placed = InPlacingOrder(digits, family);
    for (int at = 0; at < placed.count; ++at) {
        region.dense[region.dense_digits++] = {placed[at], 1, men_numbered(placed[at])};
    }
    for (int at = 0; at < placed.count; ++at) {
        const std::uint32_t range = place(placed[at]);
        region.dense_range *= range;
        for (int digit = 0; digit < region.dense_digits; ++digit) {
            if (significance(region.dense[digit].group) > significance(placed[at])) {
                region.dense[digit].weight *= range;
            }
        }
    }
}

constexpr void MovePawnsToEnd(TbGroups& from, TbGroups& to) {
    to.Add(from.TakeLast());
}

constexpr TbRegion OrdinaryRegion(TbGroups compact, TbGroups dense, Family family, bool has_pawns) {
    // A bare king has no men for the compact part, and borrows the other side's pawns.
    if (compact.count == 0 && has_pawns) MovePawnsToEnd(dense, compact);
    TbRegion region;
    AddCompactPart(region, compact, has_pawns);
    AddDensePart(region, dense, family, false);
    return region;
}

// Here only the mover's pieces are compact. Its spare pawns are the last dense digit.
constexpr TbRegion EnPassantRegion(TbGroups compact, TbGroups dense, Family family) {
    MovePawnsToEnd(compact, dense);
    TbRegion region;
    AddCompactPart(region, compact, true);
    AddDensePart(region, dense, family, true);
    return region;
}

}  // namespace tb_scheme

constexpr TbIndexScheme TbMakeIndexScheme(const TbDescriptor& table, int side) {
    using namespace tb_scheme;
    if (table.id == 0) return {};
    const TbMaterialCounts counts = TbParseMaterial(table.name);
    const int mover = table.stored_side(side);
    const int mover_pawns = counts[TbCountSlot(mover, TB_PAWN)];
    const int other_pawns = counts[TbCountSlot(1 - mover, TB_PAWN)];
    const bool has_pawns = mover_pawns + other_pawns > 0;

    const Family family = FamilyOf(table.name, has_pawns);
    const TbGroups own = GroupsOf(counts, mover, true);
    TbGroups others = GroupsOf(counts, 1 - mover, false);
    if (family.lowest_type_leads) {
        for (int at = 0; at < others.count / 2; ++at) {
            std::swap(others.items[at], others.items[others.count - 1 - at]);
        }
    }

    TbIndexScheme scheme;
    scheme.exists = true;
    scheme.first_side_moves = mover == 0;
    scheme.has_pawns = has_pawns;
    scheme.colours_exchanged = mover != side;
    scheme.compact_part_turned = mover == 1 && has_pawns && (mover_pawns > 0 || own.count == 0);
    scheme.mover_pawns = mover_pawns;
    scheme.ordinary = OrdinaryRegion(own, others, family, has_pawns);
    scheme.has_en_passant = mover_pawns > 0 && other_pawns > 0;
    if (scheme.has_en_passant) scheme.en_passant = EnPassantRegion(own, others, family);
    return scheme;
}

// By table id and side.
inline constexpr auto tb_index_schemes = [] {
    std::array<std::array<TbIndexScheme, 2>, TB_TABLES + 1> schemes{};
    for (const TbDescriptor& table : tb_descriptors) {
        schemes[table.id] = {TbMakeIndexScheme(table, 0), TbMakeIndexScheme(table, 1)};
    }
    return schemes;
}();
