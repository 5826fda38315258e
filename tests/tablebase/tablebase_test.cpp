/*
 * Exercises the endgame tablebases from the files on disk to the probed values. A test writes
 * files into its own scratch directory, registers that directory with TbInit, usually through
 * Start, and compares what TbProbe answers with what the files should yield. Some tables are
 * really solved and checked against the solver; others hold chosen bytes, some at far offsets, so
 * that an answer shows which file, block or entry it came from. Registration and the cache outlive
 * a single test, so the fixture registers a directory without tables at its end. The tests of
 * broken files and of exhausted memory run TbInit in a child process, because there it ends the
 * program.
 */
#include "tablebase/tablebase.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "platform/files.h"
#include "support/tablebase_encoder.h"
#include "support/tablebase_solver.h"
#include "tablebase/cache.h"
#include "tablebase/index/tables.h"
#include "tablebase/registration.h"

#ifndef _WIN32
#include <sys/resource.h>
#include <unistd.h>
#endif

using namespace endings;

namespace {

// The shift fits an int, and the 64-bit type then keeps products such as 5 * GB from overflowing.
constexpr std::uint64_t GB = 1 << 30;

int Id(std::string_view name) {
    return TableNamed(name).id;
}

// An entry of one byte, for a win or for a loss, as the probe reports it.
TbValue Widened(int stored) {
    // A stored 5 becomes 32645 and a stored -1 becomes -32641. This holds from -126 to 127 only:
    // EntriesOfOneByteAreWidened expects other results for the bytes 0x81 and 0x80.
    return stored == 0 ? 0 : stored + (stored > 0 ? 32640 : -32640);
}

// The length comes from the table's descriptor, since registration ends the program when a kpk
// file is even one byte short.
std::string Filled(std::string_view table, int side, char entry) {
    return std::string(TableNamed(table).entries[side], entry);
}

// Blocks that shrink, and one of noise that does not.
std::string Varied(std::string_view table, int side) {
    // Seeding with the side gives the two sides different noise, yet the same bytes on every run.
    std::mt19937 random(side);
    std::string entries = Filled(table, side, 0);
    for (std::size_t at = 0; at < entries.size(); ++at) {
        // Block 1 gets noise from -126 to 126, the range in which Widened agrees with the probe.
        // Elsewhere seven equal bytes follow each other and the values climb from 0 to 99, so
        // index 7 holds 1.
        entries[at] = static_cast<char>(at / 8192 == 1 ? random() % 253 - 126 : at / 7 % 100);
    }
    return entries;
}

class Tablebase : public testing::Test {
protected:
    // This body runs before the member directory is destroyed, so the files are closed by the time
    // the scratch directory goes.
    ~Tablebase() override { TbInit(directory.Path("none")); }  // closes the files

    // Returns what TbInit does: the number of men in the largest table found, or 0 when there is
    // none. The cache is set after registration, and by default has one mebibyte.
    int Start(std::uint64_t cache_bytes = 1 << 20) const {
        const int men = TbInit(directory.path());
        EXPECT_TRUE(TbSetCache(cache_bytes));
        return men;
    }

    // What lies before the bytes takes no room on the disk.
    void WriteAt(std::string_view name, std::uint64_t offset, std::string_view bytes) const {
        // Only a missing file is created here, so that a second call for the same name keeps the
        // bytes of the first.
        if (!directory.Has(name)) directory.Write(name, "");
        const File file = OpenFile(directory.Path(name), FileMode::Update);
        ASSERT_TRUE(SeekFile(file.get(), offset) && WriteText(file.get(), bytes));
    }

    const ScratchDirectory directory;
};

}  // namespace

namespace {

// What the engine's probe will do: find the table, and number the position as its index function
// does, with either colour as the table's first side.
TbValue ProbePosition(const Ending& ending) {
    // A negative number from TbFindTable means that the table has the colours the other way round:
    // krk answers for kkr as -4. The piece lists are then swapped, and the side to move with them.
    const auto [counts, lists] = PieceListsOf(ending);
    const int found = TbFindTable(counts);
    const int id = std::abs(found);
    const bool flip = found < 0;
    // Gives 0 when the table's first side is to move. Unflipped, colour 0 to move gives (true ==
    // false), side 0; flipped, it gives (true == true), side 1.
    const int side = (ending.to_move == 0) == flip;
    if (id == 0 || !TbAvailable(id, side)) return TB_NO_VALUE;
    const std::uint64_t index =
        TbIndexFunction(id, side)(lists[flip], lists[!flip], ending.en_passant, flip);
    return TbProbe(id, side, index);
}

// The solver counts plies and the tables count moves. No mate is a draw, 0. Odd plies mean that
// the side to move mates: 3 plies give TB_NO_VALUE - 2. Even plies mean that it is mated: 0 gives
// TB_MATED, and 4 give TB_MATED + 2.
TbValue ValueOfPlies(std::optional<int> plies) {
    if (!plies) return 0;
    return *plies % 2 ? TB_NO_VALUE - (*plies + 1) / 2 : TB_MATED + *plies / 2;
}

// Either side to move, either colour first, en passant captures among them.
void ExpectTheSolversValues(std::initializer_list<const char*> names) {
    std::mt19937 random(1);
    for (const char* name : names) {
        // Bit 0 of the round picks the side and bit 1 reverses the colours, so each of the four
        // combinations gets 500 positions. The fixed seed lets a failure be repeated.
        for (int round = 0; round < 2000; ++round) {
            Ending ending = RandomPosition(TableNamed(name), round % 2, random);
            if (round % 4 >= 2) ending = ColoursReversed(ending);
            ASSERT_EQ(ProbePosition(ending), ValueOfPlies(PliesToMate(ending))) << Fen(ending);
        }
    }
}

}  // namespace

TEST_F(Tablebase, SolvedTablesHoldTheKnownLongestWins) {
    WriteTables(directory, {"kqk", "kpk", "kbnk"}, Packing::Plain);
    WriteTables(directory, {"krk", "kqkr"}, Packing::Compressed);
    EXPECT_EQ(Start(), 4);
    // More than 0 only if compressed files were registered, which shows that krk and kqkr really
    // go through the decoder.
    EXPECT_GT(tb_decode_memory, 0);
    for (const auto& [name, moves] :
         {std::pair{"kqk", 10}, {"krk", 16}, {"kpk", 28}, {"kbnk", 33}, {"kqkr", 35}}) {
        const TbDescriptor& table = TableNamed(name);
        TbValue longest = TB_NO_VALUE;
        for (std::uint64_t index = 0; index < table.entries[0]; ++index) {
            const TbValue value = TbProbe(table.id, 0, index);
            // A longer win has a smaller value, so the minimum over the wins is the longest one.
            // Draws and losses are passed over, and an entry that can't be read gives TB_NO_VALUE,
            // which leaves the minimum as it was.
            if (value > 0) longest = std::min(longest, value);
        }
        EXPECT_EQ(TB_NO_VALUE - longest, moves) << name;
    }
    ExpectTheSolversValues({"kbnk", "krk", "kqkr"});
}

TEST_F(Tablebase, ProbesGiveTheSolversValuesWithPawnsOnBothSides) {
    WriteTables(directory, {"kpk"}, Packing::Plain);
    WriteTables(directory, {"kpkp"}, Packing::Compressed);
    EXPECT_EQ(Start(), 4);
    ExpectTheSolversValues({"kpk", "kpkp"});
}

TEST_F(Tablebase, MaterialFindsItsTableWithEitherColour) {
    EXPECT_EQ(Start(), 0);
    directory.Write("krk.nbw", Filled("krk", 0, 0));
    EXPECT_EQ(Start(), 3);
    directory.Write("kbkb.nbw", Filled("kbkb", 0, 5));
    // With the same men on both sides one file serves both: side 1 is expected to answer from
    // kbkb.nbw, and this text, far too short for a table, does no harm.
    directory.Write("kbkb.nbb", "never looked at");
    directory.Write("kpkp.nbb", Filled("kpkp", 1, 0));
    EXPECT_EQ(Start(), 4);

    for (const auto& [name, id] : {std::pair{"krk", 4},
                                   {"kkr", -4},
                                   {"kbkb", 11},
                                   {"kpkp", -6},
                                   {"kqqk", 0},
                                   {"kk", 0},
                                   {"kpppppk", 0},
                                   {"kqqqkqqq", 0}}) {
        EXPECT_EQ(TbFindTable(TbParseMaterial(name)), id) << name;
    }
    EXPECT_TRUE(TbAvailable(4, 0) && TbAvailable(6, 1) && TbAvailable(11, 1));
    EXPECT_FALSE(TbAvailable(4, 1) || TbAvailable(6, 0));
    EXPECT_EQ(TbProbe(11, 1, 0), Widened(5));
    EXPECT_EQ(TbProbe(4, 1, 0), TB_NO_VALUE);

    // Registering again replaces the earlier registration, even when the new directory holds
    // nothing.
    EXPECT_EQ(TbInit(directory.Path("none")), 0);
    EXPECT_FALSE(TbAvailable(4, 0));
}

// Each compressed file adds its tables, 20634 bytes and 2 for each block and 4 for every sixteenth,
// and with compressed files come the 1024 blocks of 8256 bytes that are decoded into.
TEST_F(Tablebase, TheDecodingMemoryCountsEachCompressedFileAndTheDecodeBlocks) {
    directory.Write("knk.nbw.emd", CompressTable(Filled("knk", 0, 1)));  // 4 blocks
    directory.Write("kpk.nbb.emd", CompressTable(Filled("kpk", 1, 0)));  // 11 blocks
    directory.Write("kpk.nbw", Filled("kpk", 0, 0));
    EXPECT_EQ(Start(), 3);
    // Two bytes a block make 8 for 4 blocks and 22 for 11. Neither file reaches sixteen blocks, so
    // nothing is added for those, and the plain kpk.nbw adds nothing either.
    EXPECT_EQ(tb_decode_memory, (20634 + 8) + (20634 + 22) + 1024 * 8256);
}

TEST_F(Tablebase, TheFirstDirectoryAndTheFirstNameSupplyAFile) {
    const char* const names[] = {"a/knk.nbw.emd", "a/knk_nbw.emd", "a/knk_nbw_emd", "a/knknbw.emd",
                                 "b/knk.nbw.emd"};
    directory.Write("a/knk.nbw", Filled("knk", 0, 1));
    // The entries run from 2 to 6 in the order of preference, after the 1 of the plain file, so
    // the value probed names the file that supplied it.
    for (char entry = 2; const char* name : names) {
        directory.Write(name, CompressTable(Filled("knk", 0, entry++)));
    }
    // The list mixes both separators, a missing directory, a trailing slash and an empty last
    // item, none of which may disturb the search.
    const std::string list =
        directory.Path("none;") + directory.Path("a/,") + directory.Path("b") + ";";
    std::string supplier = "a/knk.nbw";
    for (int entry = 1; entry <= 6; ++entry) {
        ASSERT_EQ(TbInit(list), 3);
        TbSetCache(1 << 20);
        EXPECT_EQ(TbProbe(Id("knk"), 0, 26281), Widened(entry));
        TbSetCache(0);
        ASSERT_TRUE(RemoveFile(directory.Path(supplier)));
        // The file just removed was the preferred one, so the next round must be served by the
        // next name: entry 1 moves on to names[0], which holds 2.
        if (entry < 6) supplier = names[entry - 1];
    }
}

TEST_F(Tablebase, EntriesOfOneByteAreWidened) {
    // The length is given because the first byte is zero, which would otherwise end the string at
    // once.
    WriteAt("kppkp.nbb", 0, std::string("\x00\x01\x7E\x7F\xFF\x82\x81\x80", 8));
    WriteAt("kppkp.nbb", 89391279, "\x05");
    WriteAt("krnknn.nbw", 0, "\x01\x80");  // of two bytes, low one first
    EXPECT_EQ(Start(), 6);
    // The bytes 01 80, low one first, make 0x8001, which is -32767 as a signed 16-bit number and
    // isn't widened.
    EXPECT_EQ(TbProbe(Id("krnknn"), 0, 0), -32767);
    for (int index = 0; const int value : {0, 32641, 32766, 32767, -32641, -32766, -32640, 32640}) {
        EXPECT_EQ(TbProbe(36, 1, index++), value);
    }
    // Both this entry and the next lie in the unwritten stretch, which reads as zeros. The probe
    // is expected to give a value of its own for this one index and the stored draw for its
    // neighbour.
    EXPECT_EQ(TbProbe(36, 1, 56802428), -32639);
    EXPECT_EQ(TbProbe(36, 1, 56802429), 0);
    // 89391279 is the table's last entry, and the index after it must give no value instead of
    // reading on.
    EXPECT_EQ(TbProbe(36, 1, 89391279), 32645);
    EXPECT_EQ(TbProbe(36, 1, 89391280), TB_NO_VALUE);

    // A cache too small for one block is accepted but leaves nothing to read into, so even the
    // index with a value of its own has none now. A size that can't be allocated is refused, with
    // the same effect on probes.
    EXPECT_TRUE(TbSetCache(TB_CACHE_ENTRY_BYTES - 1));
    EXPECT_EQ(TbProbe(36, 1, 56802428), TB_NO_VALUE);
    EXPECT_FALSE(TbSetCache(~0ULL));
    EXPECT_EQ(TbProbe(36, 1, 0), TB_NO_VALUE);
}

TEST_F(Tablebase, LargeTablesAreReadAcrossPartsAndPastFourGigabytes) {
    WriteAt("kbnkbn.nbw", 5 * GB, "\x07");
    for (const char part : std::string_view("0123456789ac")) {  // of two bytes; part b is missing
        // A part of 2 GB holds 1 GB of two-byte entries, and this writes its last one. Part 0 ends
        // at index GB - 1 and part a, the eleventh, at 11 * GB - 1. The high byte 0x80 makes the
        // value the part's letter less 32768.
        WriteAt(std::string("krbknp.") + part + ".nbw", 2 * GB - 2, std::string{part, '\x80'});
    }
    WriteAt("krbkbn.0.nbb", 0, "\x01");
    WriteAt("krbkbn.1.nbb", 0, "\x02");

    // Raw blocks only, which need the widest offsets.
    const std::uint64_t entries = TableNamed("krbkrb").entries[0];
    // A stored size equal to the block size marks a block kept as it is, so an entry lies at the
    // header's length plus its index.
    const std::vector<std::uint32_t> sizes(entries / 8192 + 1, 8192);
    const std::string header = CompressedHeader{sizes, std::uint32_t(entries % 8192)}.Bytes();
    WriteAt("krbkrb.nbw.emd", 0, header);
    // The last byte of block 655375, which is the last in its group of sixteen.
    const std::uint64_t far = 5 * GB + 15 * 8192 + 8191;
    WriteAt("krbkrb.nbw.emd", header.size() + far, "\x09");

    EXPECT_EQ(Start(), 6);
    EXPECT_EQ(TbProbe(Id("kbnkbn"), 1, 5 * GB), Widened(7));
    EXPECT_EQ(TbProbe(Id("krbkrb"), 0, far), Widened(9));
    EXPECT_EQ(TbProbe(Id("krbkbn"), 1, 2 * GB), Widened(2));
    EXPECT_EQ(TbProbe(Id("krbknp"), 0, GB - 1), '0' - 32768);
    EXPECT_EQ(TbProbe(Id("krbknp"), 0, 11 * GB - 1), 'a' - 32768);
    // Part c was written, but the missing part b comes before it, and parts beyond a gap aren't
    // used. The parts before the gap keep the table available.
    EXPECT_EQ(TbProbe(Id("krbknp"), 0, 13 * GB - 1), TB_NO_VALUE);
    EXPECT_TRUE(TbAvailable(Id("krbknp"), 0));
}

TEST_F(Tablebase, WhatWasNotReadHasNoValue) {
    directory.Write("krnknn.nbw", std::string(8192 + 3, 1));  // of two bytes, and far too short
    const std::string vanishing = directory.Write("knk.nbw", Filled("knk", 0, 0));
    const std::string packed = CompressTable(Varied("kpk", 0));
    directory.Write("kpk.nbw.emd", packed.substr(0, packed.size() - 1));
    // The cache has room for one block, so probes of different blocks can't all be answered from
    // memory.
    Start(TB_CACHE_ENTRY_BYTES);

    EXPECT_EQ(TbProbe(Id("krnknn"), 0, 1), 257);
    // The 8195 bytes hold 4097 whole entries, 0 to 4096, each 0x0101 or 257. Entry 4097 has only
    // its first byte in the file.
    EXPECT_EQ(TbProbe(Id("krnknn"), 0, 4096), 257);
    EXPECT_EQ(TbProbe(Id("krnknn"), 0, 4097), TB_NO_VALUE);
    EXPECT_EQ(TbProbe(Id("krnknn"), 0, 100000), TB_NO_VALUE);

    // Removed after registration but before any probe, so the first probe finds no file, and the
    // side is no longer available from then on.
    ASSERT_TRUE(RemoveFile(vanishing));
    EXPECT_EQ(TbProbe(Id("knk"), 0, 0), TB_NO_VALUE);
    EXPECT_FALSE(TbAvailable(Id("knk"), 0));

    // The missing byte belongs to the last block, so the first still decodes. Index 81663 lies in
    // block 9, the cut one, and that failure makes the side unavailable.
    EXPECT_EQ(TbProbe(Id("kpk"), 0, 7), Widened(1));
    EXPECT_EQ(TbProbe(Id("kpk"), 0, 81663), TB_NO_VALUE);
    EXPECT_FALSE(TbAvailable(Id("kpk"), 0));
}

TEST_F(Tablebase, TheBlockUnusedForLongestIsEvicted) {
    directory.Write("kpk.nbw", Filled("kpk", 0, 1));
    Start(3 * TB_CACHE_ENTRY_BYTES);
    // The second probe of block 0 renews it, which leaves block 1 as the oldest when block 3 needs
    // room.
    for (const int block : {0, 1, 2, 0, 3}) TbProbe(1, 0, block * 8192);
    directory.Write("kpk.nbw", Filled("kpk", 0, 2));
    // The file now holds 2 throughout, so a 1 can only come from the cache. The evicted block must
    // be probed last, because reading it pushes out another.
    for (const int block : {0, 2, 3}) EXPECT_EQ(TbProbe(1, 0, block * 8192), Widened(1));
    EXPECT_EQ(TbProbe(1, 0, 8192), Widened(2));
}

TEST_F(Tablebase, ManyThreadsShareATinyCache) {
    const std::string sides[] = {Varied("kpk", 0), Varied("kpk", 1)};
    directory.Write("kpk.nbw", sides[0]);
    directory.Write("kpk.nbb.emd", CompressTable(sides[1]));
    // The two sides have 21 blocks between them, and eight threads compete for one or five places,
    // so blocks are replaced all the time while others probe.
    for (const int cache_entries : {1, 5}) {
        Start(cache_entries * TB_CACHE_ENTRY_BYTES);
        std::atomic<int> wrong = 0;
        const auto probe = [&](unsigned seed) {
            std::mt19937 random(seed);
            for (int round = 0; round < 500; ++round) {
                const int side = round % 2;
                const std::size_t index = random() % sides[side].size();
                // The cast to a signed byte keeps losses negative where plain char is unsigned.
                // The counter is atomic because the threads share it, and it is checked only once
                // they have been joined.
                wrong += TbProbe(1, side, index) != Widened(std::int8_t(sides[side][index]));
            }
        };
        std::vector<std::thread> threads;
        for (unsigned seed = 0; seed < 8; ++seed) threads.emplace_back(probe, seed);
        for (std::thread& thread : threads) thread.join();
        EXPECT_EQ(wrong, 0);
    }
}

#ifndef _WIN32

TEST_F(Tablebase, FilesAreClosedWhenNoMoreCanBeOpened) {
    directory.Write("kpk.nbw", Filled("kpk", 0, 1));
    directory.Write("kpk.nbb", Filled("kpk", 1, 2));
    Start();
    rlimit usual{};
    getrlimit(RLIMIT_NOFILE, &usual);
    // dup returns the lowest free descriptor, so all below it are in use. A limit one above that
    // number leaves room for a single file, and the second probe succeeds only if the first file
    // is closed.
    const int free_descriptor = dup(STDOUT_FILENO);
    close(free_descriptor);
    const rlimit one_more = {static_cast<rlim_t>(free_descriptor) + 1, usual.rlim_max};
    setrlimit(RLIMIT_NOFILE, &one_more);
    const TbValue values[] = {TbProbe(1, 0, 0), TbProbe(1, 1, 0)};
    // The usual limit comes back before the checks, so that reporting a failure can open files
    // again.
    setrlimit(RLIMIT_NOFILE, &usual);
    EXPECT_EQ(values[0], Widened(1));
    EXPECT_EQ(values[1], Widened(2));
}

// A file that is there but cannot be used ends the program with its fault, whatever the later
// directories of the list hold: going on would play the endings from other files than the ones
// given.
TEST_F(Tablebase, ABrokenOrShortFileEndsTheProgram) {
    directory.Write("later/kpk.nbw", Filled("kpk", 0, 0));
    directory.Write("later/kpk.nbb", Filled("kpk", 1, 0));
    const std::string list = directory.Path("first") + ";" + directory.Path("later");
    // Name, contents and the expected message, which is a regular expression. The sizes in it
    // count entries: krnkbn has two bytes to each, so four bytes are reported as 2.
    const std::string cases[][3] = {
        {"kpk.nbw", std::string(81663, 0), "kpk.nbw corrupted 81664 81664 81663\n"},
        {"kpk.nbb.emd", CompressTable("short"), "kpk.nbb.emd corrupted 84012 84012 5\n"},
        {"krnkbn.0.nbw.emd", CompressTable("four"), "emd corrupted 1073741824 77506540 2\n"},
        {"kpk.nbw.emd", "text", "Unable to read .*kpk.nbw.emd - read error\n"},
        {"kpk.nbw.emd", CompressedHeader{}.Bytes(), " - file broken\n"},
        {"kpk.nbw.emd", CompressedHeader{.stored_sizes = {9}, .exponent = 16}.Bytes(),
         "kpk.nbw.emd: Unsupported block size 65536\n"},
    };
    // EXPECT_EXIT matches only the standard error stream, so the child sends its standard output
    // there. The redirection ends with the child.
    const auto register_with_output_shown = [&] {
        dup2(STDERR_FILENO, STDOUT_FILENO);
        TbInit(list);
    };
    for (const auto& [name, contents, message] : cases) {
        const std::string path = directory.Write("first/" + name, contents);
        EXPECT_EXIT(register_with_output_shown(), testing::ExitedWithCode(1),
                    "\\*\\*\\* .*" + message)
            << name;
        // Each case must be the only file in the first directory. Once the last is gone, the same
        // list registers the sound files from the later one.
        RemoveFile(path);
    }
    EXPECT_EQ(TbInit(list), 3);
}

// Registration that finds no memory left ends the program with the size that it asked for, as the
// index tables do, and not with an exception that says nothing.
TEST_F(Tablebase, RegistrationWithoutMemoryEndsTheProgram) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers need more address space than the limit leaves";
#else
    directory.Write("kpk.nbw", Filled("kpk", 0, 0));
    // Built while there is still memory, so that the allocation that fails is one of
    // registration's own.
    TbIndexTablesInit();
    const auto register_without_memory = [&] {
        dup2(STDERR_FILENO, STDOUT_FILENO);
        std::size_t pages = 0;
        // The first number in statm is the size of the address space in pages. With the limit set
        // to just that, the process can't map any more.
        std::ifstream("/proc/self/statm") >> pages;
        const rlimit mapped = {static_cast<rlim_t>(pages * sysconf(_SC_PAGESIZE)), RLIM_INFINITY};
        setrlimit(RLIMIT_AS, &mapped);
        // The allocator's free blocks are taken as well, down to the smallest.
        void* volatile taken = nullptr;
        // The sizes halve from 1 MiB to 2048 and then fall by 8, reaching exactly 0, so the
        // unsigned size never wraps. The volatile pointer keeps the compiler from dropping
        // allocations that nothing uses.
        for (std::size_t size = 1 << 20; size > 0; size -= size > 2048 ? size / 2 : 8) {
            do {
                taken = std::malloc(size);
            } while (taken != nullptr);
        }
        TbInit(directory.path());
    };
    EXPECT_EXIT(register_without_memory(), testing::ExitedWithCode(1),
                "\\*\\*\\* Cannot allocate [0-9]+ bytes of memory\n");
#endif
}

#endif
