/*
 * Checks how the kit reads a line into a record, edits its operations and writes it back, and how
 * it takes counters and moves from them. Most tests compare the encoded text, so they depend on
 * the canonical order that encoding gives.
 */
#include "epd/kit/record.h"

#include <gtest/gtest.h>

#include "epd/kit/repair.h"
#include "epd/kit_support.h"

namespace {

// The board has no kings, which decoding accepts: it checks the form of a line, not whether the
// position is legal.
const std::string EMPTY_BOARD = "8/8/8/8/8/8/8/8";
const std::string FIELDS = EMPTY_BOARD + " w - -";

}  // namespace

TEST(KitLine, DecodingThenEncodingGivesAStableCanonicalForm) {
    // Runs of digits are merged, as 44 to 8, and opcodes are sorted, with equal ones kept in their
    // order: "x 2" stays before "x 1". The moves of bm are sorted too, but those of pv are a line
    // of play and stay put.
    const std::pair<std::string, std::string> cases[] = {
        {CROWDED, CROWDED},
        {" \t44/8/8/8/8/8/8/1111k2K\tB  Kq E3 \r\n", "8/8/8/8/8/8/8/4k2K b Kq e3"},
        {FIELDS + " pv e4 d5;bm e4  d4 ; acd 3;", FIELDS + " acd 3; bm d4 e4; pv e4 d5;"},
        {FIELDS + " x 2; noop; x 1; Z_9 a\"b;", FIELDS + " Z_9 a\"b; noop; x 2; x 1;"},
        {FIELDS + " id\"a; \xe9\"\"\"b;", FIELDS + " id \"a; \xe9\" \"\" b;"},
        {FIELDS + " c0 \"" + std::string(10000, 'x') + "\";",
         FIELDS + " c0 \"" + std::string(10000, 'x') + "\";"},
    };
    for (const auto& [line, canonical] : cases) {
        EXPECT_EQ(EPDEncode(EPDDecode(line).value()), canonical);
        // Encoding the canonical form again must change nothing.
        EXPECT_EQ(EPDEncode(EPDDecode(canonical).value()), canonical);
    }
}

TEST(KitLine, RefusesMalformedLines) {
    for (const char* placement :
         {"", "8/8/8/8/8/8/8", "8/8/8/8/8/8/8/8/", "8/8/8/8/8/8/8/8/8", "7/8/8/8/8/8/8/8",
          "8k/8/8/8/8/8/8/8", "k8/8/8/8/8/8/8/8", "9/8/8/8/8/8/8/8", "08/8/8/8/8/8/8/8",
          "x7/8/8/8/8/8/8/8", "8//8/8/8/8/8/8/8"}) {
        EXPECT_FALSE(EPDDecode(placement + std::string(" w - -"))) << placement;
    }
    // All four fields are required, castling letters must come in the order KQkq without repeats,
    // and an operation needs its opcode and semicolon. So the bare counters "0 1" of a FEN are
    // refused.
    for (const char* rest : {"", " w", " w -", " x - -", " wb - -", " w QK -", " w KK -", " w -K -",
                             " w - e9", " w - i3", " w - e3;", " w - - bm", " w - - bm e4",
                             " w - - id \"a;", " w - - ;", " w - - 0 1"}) {
        EXPECT_FALSE(EPDDecode(EMPTY_BOARD + rest)) << rest;
    }
}

TEST(KitRecord, ChangesTouchOnlyTheFirstOperationOfAnOpcode) {
    EPDRecord record = EPDDecode(FIELDS + " ce 1; ce 2; id a; id b;").value();
    // The first "ce" goes and the new one lands behind the one that stays, hence "ce 2; ce -3".
    EPDSetOperationInt(record, "ce", -3);
    EPDSetOperationInt(record, "acn", 5'000'000'000);
    EPDDeleteOperation(record, "id");
    // Deleting an opcode that the record lacks does nothing.
    EPDDeleteOperation(record, "pv");
    EXPECT_EQ(EPDEncode(record), FIELDS + " acn 5000000000; ce 2; ce -3; id b;");
}

TEST(KitRecord, CountersStayInRange) {
    // Leading digits are enough, so "+12x" is 12. Without a usable number the clock is 0 and the
    // move number 1, and large values stop at 32767, even those too long for any integer type.
    const std::tuple<const char*, int, int> cases[] = {
        {"", 0, 1},
        {" hmvc +12x; fmvn 30;", 12, 30},
        {" hmvc none; fmvn;", 0, 1},
        {" hmvc -4; fmvn 0;", 0, 1},
        {" hmvc 65536; fmvn 99999999999999999999;", 32767, 32767},
    };
    for (const auto& [operations, clock, number] : cases) {
        EXPECT_EQ(KitPosition(FIELDS + operations).halfmove_clock, clock) << operations;
        EXPECT_EQ(KitPosition(FIELDS + operations).fullmove_number, number) << operations;
    }
}

TEST(KitRepair, RewritesTheMovesThatItCanRead) {
    // Moves of am and bm are each read from the given position, and one that cannot be read, like
    // Nf6 for White, stays as it is. For pm and sm only the first move is rewritten. In pv and sv
    // each move is read after the one before, so the second e2e4 also stops the e7e5 behind it.
    const std::pair<const char*, const char*> cases[] = {
        {" am a2a3 Nf6; bm nf3 E4; c0 nf3;", " am Nf6 a3; bm Nf3 e4; c0 nf3;"},
        {" pm nf3 nc3; sm e2-e4 d2-d4;", " pm Nf3 nc3; sm e4 d2-d4;"},
        {" pv f2f3 e7e5 g2g4 qh4; sv e2e4 e2e4 e7e5;", " pv f3 e5 g4 Qh4#; sv e4 e2e4 e7e5;"},
        {" bm; pm; pv;", " bm; pm; pv;"},
    };
    for (const auto& [before, after] : cases) {
        EPDRecord record = EPDDecode(INITIAL + before).value();
        EXPECT_TRUE(EPDRepairRecord(record));
        EXPECT_EQ(EPDEncode(record), INITIAL + after);
    }
    EPDRecord without_kings = EPDDecode(FIELDS + " bm e4;").value();
    // A board without kings gives no position to read moves from, so the repair reports failure.
    EXPECT_FALSE(EPDRepairRecord(without_kings));
}
