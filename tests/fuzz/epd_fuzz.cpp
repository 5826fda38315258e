// An EPD line: it is refused, or its record survives being written out and read again, and a legal
// position's moves survive the trip to SAN and back.
#include <cstdlib>

#include "epd/kit/generate.h"
#include "epd/kit/legality.h"
#include "epd/kit/line.h"
#include "epd/kit/record.h"
#include "epd/kit/repair.h"
#include "epd/kit/san.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto record = EPDDecode(AsText(data, size));
    if (!record) return 0;
    const std::string written = EPDEncode(*record);
    const auto again = EPDDecode(written);
    if (!again || EPDEncode(*again) != written) std::abort();
    EPDRecord repaired = *record;
    EPDRepairRecord(repaired);
    const EPDPosition position = EPDRealize(*record);
    if (!EPDIsLegal(position)) return 0;
    // Read back against the one list: generating it again for every move would take most of the
    // target's time.
    const EPDMoveList legal = EPDGenerateLegal(position);
    for (const EPDMove& move : legal) {
        const auto decoded = EPDSANDecode(legal, EPDSANEncode(move));
        if (!decoded || !EPDMoveEqual(*decoded, move)) std::abort();
    }
    for (const char* opcode : {"bm", "am", "pm", "sm"}) {
        if (const auto operand = EPDFirstOperand(*record, opcode)) {
            if (const auto move = EPDSANDecode(position, *operand)) EPDSANEncode(*move);
        }
    }
    return 0;
}
