/*
 * Sends the commands for hash tables and search threads through the interpreter, then checks the
 * message and the global setting that each one leaves. Real searches follow some of them, to show
 * that the engine still plays without tables, with another number of helpers, or with settings
 * changed under way. Tables, hooks and helper threads outlive a test, so the tests that disturb
 * them put them back or end them.
 */
#include "driver/commands/resources.h"

#include <gmock/gmock.h>

#include <functional>

#include "board/fen.h"
#include "common/output.h"
#include "common/scoped_value.h"
#include "driver/interpreter.h"
#include "driver/startup.h"
#include "search/eval/pawn_hash.h"
#include "search/hash_table.h"
#include "search/hooks.h"
#include "search/limits.h"
#include "search/smp/split.h"
#include "support/mates.h"
#include "support/positions.h"
#include "support/search.h"

using testing::HasSubstr;

namespace {

constexpr HashKey KEY = 0x123456789abcdefULL;

// Only the printed text is returned. A test that needs the result code calls ExecuteCommand
// itself.
std::string Command(const std::string& line) {
    return OutputOf([&] { ExecuteCommand(line); });
}

}  // namespace

// A new table is empty; one that cannot be had leaves the old one working.
TEST(HashCommands, ResizeToAPowerOfTwoOrKeepTheOldTable) {
    PrepareSearch(STANDARD_FEN);
    display_options = SHOW_ALWAYS;
    // The rows build on one another, since a refused size leaves the count of the row before. An
    // entry takes 16 bytes: 64M gives 67,108,864 / 16 = 4,194,304 entries, and 100K is cut down to
    // 64K, or 4,096. A 32-bit size cannot hold 4096M, so there the old table stays.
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
        // This must be worked out before the command changes the size. The entry just stored is
        // then found again exactly when the table was kept.
        const bool resized = hash_table_size != entries;
        EXPECT_THAT(Command(line), HasSubstr(message)) << line;
        EXPECT_EQ(hash_table_size, entries) << line;
        EXPECT_EQ(ProbeHashTable(KEY).has_value(), !resized) << line;
    }
}

// Without the memory for them at start-up, the engine says so and searches without its tables.
TEST(HashCommands, WithoutMemoryAtStartUpTheSearchGoesOnWithoutTheTables) {
    PrepareSearch(STANDARD_FEN);
    display_options = SHOW_ALWAYS;
    // The sizes are remembered because the tables are shared with the tests that run later; the
    // last line allocates them again.
    const std::uint64_t entries = hash_table_size;
    const std::uint64_t pawn_entries = pawn_hash_table_size;
    // At 16 bytes an entry, this count would need 2^66 bytes, more than a 64-bit size can express.
    hash_table_size = pawn_hash_table_size = std::uint64_t{1} << 62;
    EXPECT_EQ(OutputOf(AllocateHashTables),
              "AlignedMalloc() failed, not enough memory (primary trans/ref table).\n"
              "AlignedMalloc() failed, not enough memory (pawn hash table).\n");
    EXPECT_EQ(std::tuple(hash_table_size, pawn_hash_table_size), std::tuple(0U, 0U));
    EXPECT_TRUE(!trans_ref && !pawn_hash_table);
    EXPECT_THAT(Command("hash"), HasSubstr("hash table memory =     0 bytes."));

    display_options = 0;
    for (const auto& [fen, moves] : known_mates) {
        if (moves > 3) continue;  // too long a search without a table
        SetUpPosition(fen);
        // A mate in 3, for example, is searched to depth 7 and must score MATE - 6.
        EXPECT_EQ(SearchToDepth(2 * moves + 1).value, MATE - 2 * moves) << fen;
    }
    EXPECT_TRUE(ProbeHashTable(KEY) == std::nullopt);
    ASSERT_TRUE(ResizeHashTable(entries) && ResizePawnHashTable(pawn_entries));
}

TEST(HashCommands, PawnHashAndAdaptiveLimits) {
    PrepareSearch(STANDARD_FEN);
    display_options = SHOW_ALWAYS;
    EXPECT_THAT(Command("hashp=1M"), HasSubstr("pawn hash table memory =    1M bytes."));
    // An entry takes 32 bytes here: 1,048,576 / 32 = 32,768. The 8K refused below leaves that
    // count alone.
    EXPECT_EQ(pawn_hash_table_size, 32'768U);
    EXPECT_THAT(Command("hashp 8K"), HasSubstr("Minimum pawn hash table size is 16K bytes."));
    EXPECT_EQ(pawn_hash_table_size, 32'768U);

    // Four values are one short, because the pawn table needs a lower and an upper limit too;
    // nothing is set.
    EXPECT_THAT(Command("adaptive 500K 16M 256M 4M"), HasSubstr("usage:  adaptive NPS min max"));
    EXPECT_EQ(adaptive_nps, 0);
    Command("adaptive 1.5M 16M 256M 4M 64M");
    // The M of a speed is a decimal million, while that of a size is 2^20 bytes.
    EXPECT_EQ(adaptive_nps, 1'500'000);
    EXPECT_EQ(adaptive_hash_limits.least, 16U << 20);
    EXPECT_EQ(adaptive_hash_limits.most, 256U << 20);
    EXPECT_EQ(adaptive_pawn_hash_limits.least, 4U << 20);
    EXPECT_EQ(adaptive_pawn_hash_limits.most, 64U << 20);
}

TEST(ThreadCommands, SetTheParallelSearch) {
    display_options = SHOW_ALWAYS;
    // The settings are read through functions, after the command has run, and widened to long long
    // so that one table serves them all. Order matters: the bare "mt" and "mt -2" must leave the
    // 1024 to which 2000 was cut. The value 5,000,000,000 would not fit in 32 bits.
    const std::tuple<std::string, std::string_view, std::function<long long()>, long long> cases[] =
        {
            {"mt=3", "max threads set to 3.", [] { return smp_max_threads; }, 3},
            {"smpmt 2000",
             "ERROR - Vantor was compiled with CPUS=1024.  mt can not exceed this value.",
             [] { return smp_max_threads; }, 1024},
            {"mt", "usage:  smpmt=<threads>", [] { return smp_max_threads; }, 1024},
            {"mt -2", "usage:  smpmt=<threads>", [] { return smp_max_threads; }, 1024},
            {"mt=0", "parallel threads disabled.", [] { return smp_max_threads; }, 0},
            {"smpgroup 6", "maximum thread group size set to 6.",
             [] { return smp_max_thread_group; }, 6},
            {"smpgroup", "usage:  smpgroup <threads>", [] { return smp_max_thread_group; }, 6},
            {"smpnice 0", "SMP keep extra threads spinning when idle.", [] { return smp_nice; }, 0},
            {"smpnice=1", "SMP terminate extra threads when idle.", [] { return smp_nice; }, 1},
            {"smproot 0", "SMP search split at ply > 1.", [] { return smp_split_at_root; }, 0},
            {"smproot 1", "SMP search split at ply >= 1.", [] { return smp_split_at_root; }, 1},
            {"smpsn=5000000000", "minimum nodes before a split 5000000000.",
             [] { return smp_min_split_nodes; }, 5'000'000'000},
            {"smpsn", "usage:  smpsn <nodes>", [] { return smp_min_split_nodes; }, 5'000'000'000},
        };
    for (const auto& [line, message, setting, value] : cases) {
        EXPECT_THAT(Command(line), HasSubstr(message)) << line;
        EXPECT_EQ(setting(), value) << line;
    }
}

// The count changes between searches only; a search in progress is stopped to change it. Helpers
// beyond a lower count end at once, and the next search starts those that a higher one needs.
TEST(ThreadCommands, ChangeTheCountBetweenSearches) {
    PrepareSearch(STANDARD_FEN);
    // Idle helpers then keep spinning instead of ending, so they can still be counted after the
    // search.
    smp_nice = false;
    for (const int threads : {4, 9, 2, 0, 5}) {
        Command(Format("mt=%d", threads));
        // Before the next search the count may still be too low, as when 4 becomes 9, but not too
        // high, as when 9 becomes 2. The main thread counts as one, so "mt=0" leaves 1.
        EXPECT_LE(SearchThreads(), std::max(threads, 1));
        EXPECT_FALSE(SearchToDepth(5).move.empty());
        EXPECT_EQ(SearchThreads(), std::max(threads, 1));
    }
    const ScopedValue busy(thinking, true);
    EXPECT_EQ(ExecuteCommand("mt=3"), COMMAND_RESTART);
    EXPECT_EQ(smp_max_threads, 5);
    EndHelperThreads();
}

// Input is handled while the helpers stand still, so the settings that they read may change.
TEST(ThreadCommands, ChangeTheSettingsInTheMiddleOfASearch) {
    PrepareSearch(STANDARD_FEN);
    smp_max_threads = 6;
    // The hooks capture nothing, so the counter they share is static, and it is set to 0 for a
    // repeated run of the test.
    static int changes;
    changes = 0;
    search_hooks.input_pending = [] { return true; };
    search_hooks.handle_input = [](int) {
        static constexpr std::string_view lines[] = {"smpsn 1",    "smpgroup 2", "smproot 0",
                                                     "smpsn 5000", "smpgroup 6", "smproot 1"};
        ExecuteCommand(lines[changes++ % std::size(lines)]);
        EXPECT_EQ(ExecuteCommand("mt=2"), COMMAND_RESTART);
        // Forty calls go through the six lines six times and then run four more. Without the abort
        // the search would go on towards depth 30.
        if (changes == 40) abort_search = true;
    };
    const ScopedValue busy(thinking, true);
    EXPECT_FALSE(SearchToDepth(30).move.empty());
    EXPECT_EQ(changes, 40);
    EXPECT_EQ(smp_max_threads, 6);
    search_hooks = {};
    EndHelperThreads();
}
