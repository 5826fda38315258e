#include "tablebase/index/scheme.h"

#include <algorithm>

namespace {

constexpr int PAWN_SQUARES = 48;
constexpr int KINGS = 2;

using Groups = std::vector<TbGroup>;

bool IsPawn(const TbGroup& group) {
    return group.type == TB_PAWN;
}

// In the order of the table's name: the queens first, the pawns last.
Groups GroupsOf(const TbMaterialCounts& counts, int side, bool moves) {
    Groups groups;
    for (int type = TB_QUEEN; type >= TB_PAWN; --type) {
        const int size = counts[TbCountSlot(side, type)];
        if (size > 0) groups.push_back({moves, type, size});
    }
    return groups;
}

// All that the families of tables do differently. It concerns the dense part alone.
struct Family {
    bool lowest_type_leads;   // is the most significant digit, and the first to take its square
    bool single_before_pair;  // a single piece takes its square before two like ones do
};

Family FamilyOf(const TbDescriptor& table, bool has_pawns) {
    const std::string_view name = table.name;
    const std::string_view second_side = name.substr(name.rfind('k') + 1);
    return {.lowest_type_leads = has_pawns && second_side.size() == 2,
            .single_before_pair = !has_pawns};
}

// Pawns take their squares before any piece does, the mover's first.
Groups InPlacingOrder(Groups groups, Family family) {
    const auto turn = [&](const TbGroup& group) {
        if (IsPawn(group)) return group.moves ? 0 : 1;
        return family.single_before_pair && group.size > 1 ? 3 : 2;
    };
    std::stable_sort(groups.begin(), groups.end(),
                     [&](const TbGroup& a, const TbGroup& b) { return turn(a) < turn(b); });
    return groups;
}

void AddCompactPart(TbRegion& region, Groups groups, bool has_pawns) {
    std::stable_sort(groups.begin(), groups.end(),
                     [](const TbGroup& a, const TbGroup& b) { return a.size > b.size; });
    TbMenByType men{};
    for (const TbGroup& group : groups) men[group.ordinal_type()] = group.size;
    region.king_pair_offsets = TbKingPairOffsets(has_pawns, men);
    region.compact = groups;
}

// `digits` has the most significant first. A pawn only leaves out the squares of other pawns, a
// piece those of all men placed before it.
void AddDensePart(TbRegion& region, const Groups& digits, Family family, bool en_passant) {
    // The capture fixes a pawn of each side, and the two squares behind the captured one are empty.
    const int fixed_squares = en_passant ? 4 : 0;
    int squares = 64 - KINGS - fixed_squares;
    int pawn_squares = PAWN_SQUARES - fixed_squares;
    const auto place = [&](const TbGroup& group) {
        const int size = group.size - (en_passant && IsPawn(group));
        const int range = TbChoose(IsPawn(group) ? pawn_squares : squares, size);
        squares -= size;
        if (IsPawn(group)) pawn_squares -= size;
        return range;
    };
    for (const TbGroup& group : region.compact) place(group);

    const auto significance = [&](const TbGroup& group) {
        return digits.end() - std::find(digits.begin(), digits.end(), group);
    };
    const Groups placed = InPlacingOrder(digits, family);
    for (const TbGroup& group : placed) region.dense.push_back({group, 1});
    for (const TbGroup& group : placed) {
        const int range = place(group);
        region.dense_range *= range;
        for (TbDenseDigit& digit : region.dense) {
            if (significance(digit.group) > significance(group)) digit.weight *= range;
        }
    }
}

void MovePawnsToEnd(Groups& from, Groups& to) {
    to.push_back(from.back());
    from.pop_back();
}

TbRegion OrdinaryRegion(Groups compact, Groups dense, Family family, bool has_pawns) {
    // A bare king has no men for the compact part, and borrows the other side's pawns.
    if (compact.empty() && has_pawns) MovePawnsToEnd(dense, compact);
    TbRegion region;
    AddCompactPart(region, compact, has_pawns);
    AddDensePart(region, dense, family, false);
    return region;
}

// Here only the mover's pieces are compact. Its spare pawns are the last dense digit.
TbRegion EnPassantRegion(Groups compact, Groups dense, Family family, const TbRegion& ordinary) {
    MovePawnsToEnd(compact, dense);
    TbRegion region;
    region.start = std::uint64_t{ordinary.king_pair_offsets.back()} * ordinary.dense_range;
    AddCompactPart(region, compact, true);
    AddDensePart(region, dense, family, true);
    return region;
}

}  // namespace

TbIndexScheme TbMakeIndexScheme(const TbDescriptor& table, int side) {
    TbIndexTablesInit();
    const TbMaterialCounts counts = TbParseMaterial(table.name);
    const int mover = table.stored_side(side);
    const int mover_pawns = counts[TbCountSlot(mover, TB_PAWN)];
    const int other_pawns = counts[TbCountSlot(1 - mover, TB_PAWN)];
    const bool has_pawns = mover_pawns + other_pawns > 0;

    const Family family = FamilyOf(table, has_pawns);
    const Groups own = GroupsOf(counts, mover, true);
    Groups others = GroupsOf(counts, 1 - mover, false);
    if (family.lowest_type_leads) std::reverse(others.begin(), others.end());

    TbIndexScheme scheme;
    scheme.first_side_moves = mover == 0;
    scheme.has_pawns = has_pawns;
    scheme.colours_exchanged = mover != side;
    scheme.compact_part_turned = mover == 1 && has_pawns && (mover_pawns > 0 || own.empty());
    scheme.mover_pawns = mover_pawns;
    scheme.ordinary = OrdinaryRegion(own, others, family, has_pawns);
    if (mover_pawns > 0 && other_pawns > 0) {
        scheme.en_passant = EnPassantRegion(own, others, family, scheme.ordinary);
    }
    return scheme;
}
