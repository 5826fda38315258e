#include "tablebase/tablebase.h"

#include <algorithm>

#include "tablebase/cache.h"
#include "tablebase/registration.h"
#include "tablebase/storage.h"

namespace {

// One byte reaches a mate in 126. The two codes left over extend that by a move.
TbValue ValueOfByte(int stored) {
    constexpr int SHIFT = TB_NO_VALUE - 127;
    switch (stored) {
        case 0: return 0;
        case -127: return -SHIFT;
        case -128: return SHIFT;
        default: return stored > 0 ? stored + SHIFT : stored - SHIFT;
    }
}

// Seven losses of one pawn against two take a move longer still, and are not in the file.
constexpr TbValue OVERLONG_LOSS = TB_MATED + 127;

bool IsOverlongLoss(int id, int side, std::uint64_t index) {
    constexpr int KPPKP = 36;
    static constexpr std::array<std::uint64_t, 7> indices = {56802428, 56811076, 56849992, 56858640,
                                                             59592489, 67775659, 71071628};
    return id == KPPKP && side == 1 && std::binary_search(indices.begin(), indices.end(), index);
}

}  // namespace

int TbInit(std::string_view directories) {
    TbIndexTablesInit();
    TbSetCache(0);
    return TbRegisterDirectories(directories);
}

bool TbAvailable(int id, int side) {
    const auto& storage = tb_storage[id][tb_descriptors[id].stored_side(side)];
    return storage && storage->usable_parts.load(std::memory_order_relaxed) > 0;
}

TbValue TbProbe(int id, int side, std::uint64_t index) {
    const TbDescriptor& table = tb_descriptors[id];
    side = table.stored_side(side);
    if (!TbHasCache() || !tb_storage[id][side] || index >= table.entries[side]) return TB_NO_VALUE;
    if (IsOverlongLoss(id, side, index)) return OVERLONG_LOSS;

    const std::optional<int> stored = TbCacheReadEntry(table, side, index);
    if (!stored) return TB_NO_VALUE;
    return table.flags & TB_TWO_BYTE ? *stored : ValueOfByte(*stored);
}
