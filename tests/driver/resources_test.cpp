#include "driver/commands/resources.h"

#include <gmock/gmock.h>

#include "board/fen.h"
#include "common/output.h"
#include "driver/interpreter.h"
#include "search/eval/pawn_hash.h"
#include "search/hash_table.h"
#include "support/positions.h"
#include "support/search.h"

using testing::HasSubstr;

namespace {

constexpr HashKey KEY = 0x123456789abcdefULL;

std::string Command(const std::string& line) {
    return OutputOf([&] { ExecuteCommand(line); });
}

}  // namespace

// A new table is empty; one that cannot be had leaves the old one working.
TEST(HashCommands, ResizeToAPowerOfTwoOrKeepTheOldTable) {
    PrepareSearch(STANDARD_FEN);
    display_options = SHOW_ALWAYS;
    const std::tuple<std::string, std::uint64_t, std::string_view> cases[] = {
        {"hash=64M", 4'194'304, "hash table memory =   64M bytes."},
        {"hash 100K", 4'096, "hash table memory =   64K bytes."},
        {"hash 40K", 4'096, "ERROR.  Minimum hash table size is 48K bytes."},
        {"hash", 4'096, "hash table memory =   64K bytes."},
        {"hash=1000000000M", 4'096, "not enough memory"},
        {"hash=4096M", sizeof(std::size_t) == 8 ? 268'435'456 : 4'096, "hash table memory ="},
    };
    for (const auto& [line, entries, message] : cases) {
        StoreHashEntry(KEY, ROOT_PLY, 5, EXACT, 77, NO_MOVE);
        const bool resized = hash_table_size != entries;
        EXPECT_THAT(Command(line), HasSubstr(message)) << line;
        EXPECT_EQ(hash_table_size, entries) << line;
        EXPECT_EQ(ProbeHashTable(KEY).has_value(), !resized) << line;
    }
}

TEST(HashCommands, PawnHashAndAdaptiveLimits) {
    PrepareSearch(STANDARD_FEN);
    display_options = SHOW_ALWAYS;
    EXPECT_THAT(Command("hashp=1M"), HasSubstr("pawn hash table memory =    1M bytes."));
    EXPECT_EQ(pawn_hash_table_size, 32'768U);
    EXPECT_THAT(Command("hashp 8K"), HasSubstr("Minimum pawn hash table size is 16K bytes."));
    EXPECT_EQ(pawn_hash_table_size, 32'768U);

    EXPECT_THAT(Command("adaptive 500K 16M 256M 4M"), HasSubstr("usage:  adaptive NPS min max"));
    EXPECT_EQ(adaptive_nps, 0);
    Command("adaptive 1.5M 16M 256M 4M 64M");
    EXPECT_EQ(adaptive_nps, 1'500'000);
    EXPECT_EQ(adaptive_hash_limits.least, 16U << 20);
    EXPECT_EQ(adaptive_hash_limits.most, 256U << 20);
    EXPECT_EQ(adaptive_pawn_hash_limits.least, 4U << 20);
    EXPECT_EQ(adaptive_pawn_hash_limits.most, 64U << 20);
}
