#include "tablebase/material.h"

#include <algorithm>
#include <cstdint>

#include "tablebase/descriptors.h"

namespace {

// A signature has one digit for each man, which tells its side and type.
constexpr int SIGNATURE_BASE = 2 * TB_MAN_TYPES + 1;
constexpr int SIGNATURES = SIGNATURE_BASE * SIGNATURE_BASE * SIGNATURE_BASE * SIGNATURE_BASE;
static_assert(TB_MOST_MEN == 4);

std::array<std::int16_t, SIGNATURES> table_of_signature;

// Too many men get the signature of the bare kings, who have no table either.
int Signature(const TbMaterialCounts& counts) {
    int signature = 0;
    for (int digit = 1; digit < SIGNATURE_BASE; ++digit) {
        for (int man = 0; man < counts[digit - 1]; ++man) {
            signature = signature * SIGNATURE_BASE + digit;
            if (signature >= SIGNATURES) return 0;
        }
    }
    return signature;
}

}  // namespace

void TbAddMaterialSignature(const TbDescriptor& table) {
    TbMaterialCounts counts = TbParseMaterial(table.name);
    table_of_signature[Signature(counts)] = static_cast<std::int16_t>(table.id);
    if (table.flags & TB_SYMMETRIC) return;
    std::rotate(counts.begin(), counts.begin() + TB_MAN_TYPES, counts.end());
    table_of_signature[Signature(counts)] = static_cast<std::int16_t>(-table.id);
}

int TbFindTable(const TbMaterialCounts& counts) {
    return table_of_signature[Signature(counts)];
}
