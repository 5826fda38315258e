/*
 * Sets the sizes of the two hash tables, the limits from which they can be adapted, and the rules
 * for search threads. Both size commands describe their table in a Table and leave the work to
 * SetTableSize. SetAdaptiveHash only records its figures and resizes nothing itself. The thread
 * commands store their settings and report them; SetThreadCount also passes the new maximum to
 * EndHelperThreads, and has to wait while the engine is busy.
 */
#include "driver/commands/resources.h"

#include <bit>
#include <cmath>
#include <cstdlib>

#include "common/formatters.h"
#include "common/game.h"
#include "common/output.h"
#include "search/eval/pawn_hash.h"
#include "search/hash_table.h"
#include "search/smp/split.h"

namespace {

// What SetTableSize needs to know of one hash table. The entry count is a reference to the live
// global, so a report printed after a resize shows the new size and not the one from before the
// call.
struct Table {
    std::string_view name;
    std::uint64_t least_kilobytes;
    std::uint64_t entry_bytes;
    const std::uint64_t& entries;
    bool (*resize)(std::uint64_t entries);
};

void SetTableSize(const CommandLine& command, const Table& table) {
    // Without a size the command only reports the present one.
    if (command.size() > 1) {
        const std::uint64_t bytes = ParseSize(command[1]);
        if (bytes < table.least_kilobytes * 1024) {
            return Print("ERROR.  Minimum %s size is %dK bytes.\n", table.name,
                         table.least_kilobytes);
        }
        // The entry count is rounded down to a power of two, so a table may take much less than
        // was asked for. With 16-byte entries, 104857600 bytes make 6553600 entries, which become
        // 4194304, or 67108864 bytes.
        if (!table.resize(std::bit_floor(bytes / table.entry_bytes))) {
            Print("AlignedRemalloc() failed, not enough memory.\n");
        }
    }
    // Also printed after a failed resize, from the count that the table then has.
    PrintMasked(SHOW_GENERAL, "%s memory = %s bytes.\n", table.name,
                FormatCountKM(table.entries * table.entry_bytes, Kilo::Binary));
}

// A decimal fraction, which K and M multiply by powers of ten.
std::int64_t ParseSpeed(const std::string& word) {
    constexpr double FASTEST = 1e12;
    // Reads the leading number and ignores what follows it, so "1.5M" gives 1.5 here and 1500000
    // after the factor below. A word without a number gives 0.
    double speed = std::strtod(word.c_str(), nullptr);
    if (word.find_first_of("Kk") != word.npos) speed *= 1e3;
    if (word.find_first_of("Mm") != word.npos) speed *= 1e6;
    // The cap comes before the rounding because llround has no defined result for a value beyond
    // its range. Zero, negative and NaN input all fail the comparison and give 0.
    return speed > 0 ? std::llround(std::min(speed, FASTEST)) : 0;
}

}  // namespace

void SetHashSize(const CommandLine& command) {
    SetTableSize(command, {"hash table", 48, sizeof(HashEntry), hash_table_size, ResizeHashTable});
}

void SetPawnHashSize(const CommandLine& command) {
    SetTableSize(command, {"pawn hash table", 16, sizeof(PawnHashEntry), pawn_hash_table_size,
                           ResizePawnHashTable});
}

void SetAdaptiveHash(const CommandLine& command) {
    // Six words are the command itself, the speed, and a least and a most size for each of the two
    // tables.
    if (command.size() != 6) return Print("usage:  adaptive NPS min max\n");
    adaptive_nps = ParseSpeed(command[1]);
    adaptive_hash_limits = {ParseSize(command[2]), ParseSize(command[3])};
    adaptive_pawn_hash_limits = {ParseSize(command[4]), ParseSize(command[5])};

    // The letter completes the word in the message: 'h' prints "hsize" and 'p' prints "psize".
    const auto report = [](char table, const SizeLimits& limits) {
        PrintMasked(SHOW_GENERAL, "adaptive minimum %csize =  %s\n", table,
                    FormatCountKM(limits.least, Kilo::Binary));
        PrintMasked(SHOW_GENERAL, "adaptive maximum %csize =  %s\n", table,
                    FormatCountKM(limits.most, Kilo::Binary));
    };
    PrintMasked(SHOW_GENERAL, "adaptive estimated NPS =  %s\n",
                FormatCountKM(adaptive_nps, Kilo::Decimal));
    report('h', adaptive_hash_limits);
    report('p', adaptive_pawn_hash_limits);
}

CommandResult SetThreadCount(const CommandLine& command) {
    const int count = command.Number(1);
    if (command.size() < 2 || count < 0) {
        Print("usage:  smpmt=<threads>\n");
        return COMMAND_DONE;
    }
    // Checked before any setting changes, so that the command can be run again from its beginning.
    // Bad input has been answered by then, even during a search.
    if (EngineIsBusy()) return COMMAND_RESTART;

    if (count > CPUS) {
        PrintMasked(SHOW_ALWAYS,
                    "ERROR - Vantor was compiled with CPUS=%d.  mt can not exceed this value.\n",
                    CPUS);
    }
    // Too large a count is reported but still takes effect at the limit: if CPUS were 8, asking
    // for 12 would give 8.
    smp_max_threads = std::min(count, CPUS);
    if (smp_max_threads == 0) {
        PrintMasked(SHOW_GENERAL, "parallel threads disabled.\n");
    } else {
        PrintMasked(SHOW_GENERAL, "max threads set to %d.\n", smp_max_threads);
    }
    EndHelperThreads(smp_max_threads);
    return COMMAND_DONE;
}

void SetThreadGroup(const CommandLine& command) {
    if (command.size() < 2) return Print("usage:  smpgroup <threads>\n");
    smp_max_thread_group = command.Number(1);
    PrintMasked(SHOW_GENERAL, "maximum thread group size set to %d.\n", smp_max_thread_group);
}

void SetSmpNice(const CommandLine& command) {
    if (command.size() < 2) return Print("usage:  smpnice 0|1\n");
    // Any number other than 0 counts as 1.
    smp_nice = command.Number(1) != 0;
    PrintMasked(SHOW_GENERAL, "SMP %s when idle.\n",
                smp_nice ? "terminate extra threads" : "keep extra threads spinning");
}

void SetSplitAtRoot(const CommandLine& command) {
    if (command.size() < 2) return Print("usage:  smproot 0|1\n");
    // With 1 the root, which is ply 1, may be split too; with 0 only deeper plies may.
    smp_split_at_root = command.Number(1) != 0;
    PrintMasked(SHOW_GENERAL, "SMP search split at ply %s 1.\n", smp_split_at_root ? ">=" : ">");
}

void SetMinSplitNodes(const CommandLine& command) {
    if (command.size() < 2) return Print("usage:  smpsn <nodes>\n");
    smp_min_split_nodes = ParseInt64(command[1]);
    PrintMasked(SHOW_GENERAL, "minimum nodes before a split %d.\n", smp_min_split_nodes);
}
