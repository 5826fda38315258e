/*
 * Compares the precomputed index tables with fixed numbers: the numbering of king pairs, the
 * squares a man may take around a king, and the running totals of placements. The tables are
 * globals that must be filled before they are read, which the fixture's constructor sees to ahead
 * of each of its tests. A king pair's number is the subscript into the offset arrays, so an error
 * in the pairs shows up in the offsets too. The last test does without the fixture and starts a
 * process in which filling the tables runs out of memory.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <initializer_list>

#include "tablebase/index/tables.h"

#ifndef _WIN32
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace {

constexpr int P0 = TB_UNRESTRICTED_PAWN;
constexpr int P = TB_PAWN;
constexpr int N = TB_KNIGHT;
constexpr int B = TB_BISHOP;
constexpr int R = TB_ROOK;
constexpr int Q = TB_QUEEN;

// `types` in descending order.
const TbKingPairOffsets& Offsets(bool pawns, std::initializer_list<int> types) {
    const int* const t = types.begin();
    // The number of types picks the table and its depth. Any count but one or two reads three
    // types, so a list must not be empty or shorter than that.
    switch (types.size()) {
        case 1: return (pawns ? tb_kk_offsets_1 : tb_kk_offsets_1_pawnless)[t[0]];
        case 2: return (pawns ? tb_kk_offsets_2 : tb_kk_offsets_2_pawnless)[t[0]][t[1]];
        default: return (pawns ? tb_kk_offsets_3 : tb_kk_offsets_3_pawnless)[t[0]][t[1]][t[2]];
    }
}

// Squares run from a1 = 0 along the ranks to h8 = 63: e4 is 3 * 8 + 4 = 28.
int Square(const char* name) {
    return (name[1] - '1') * 8 + name[0] - 'a';
}

class IndexTables : public testing::Test {
protected:
    IndexTables() { TbIndexTablesInit(); }
};

}  // namespace

// Pairs are numbered by the first king's square, then by the second's. Without pawns the first
// king keeps to the ten squares of the a1-d1-d4 triangle, and while he is on the diagonal the
// second may not stand above it. The four diagonal squares have 33 + 3 * 30 partners and the other
// six 3 * 58 + 3 * 55, together 462. With pawns the first king has files a-d, which makes 1806
// pairs.
TEST_F(IndexTables, KingPairsAreNumberedInOrder) {
    EXPECT_EQ(tb_kk_pawnless[Square("a1")][Square("c1")], 0);
    EXPECT_EQ(tb_kk_pawnless[Square("a1")][Square("h8")], 32);
    EXPECT_EQ(tb_kk_pawnless[Square("b1")][Square("d1")], 33);
    EXPECT_EQ(tb_kk_pawnless[Square("d4")][Square("h8")], 461);
    EXPECT_EQ(tb_kk_pawnless[Square("a1")][Square("a8")], TB_NO_KING_PAIR) << "above the diagonal";
    EXPECT_EQ(tb_kk_pawnless[Square("e1")][Square("a8")], TB_NO_KING_PAIR) << "off the triangle";
    EXPECT_EQ(tb_kk_pawns[Square("a1")][Square("c1")], 0);
    EXPECT_EQ(tb_kk_pawns[Square("d8")][Square("h8")], 1805);
    EXPECT_EQ(tb_kk_pawns[Square("c1")][Square("d2")], TB_NO_KING_PAIR) << "adjacent";
    EXPECT_EQ(tb_kk_pawns[Square("e1")][Square("e8")], TB_NO_KING_PAIR) << "files e-h";
    int partners[2] = {0, 0};
    for (int other = 0; other < 64; ++other) {
        partners[0] += tb_kk_pawnless[0][other] != TB_NO_KING_PAIR;
        partners[1] += tb_kk_pawns[0][other] != TB_NO_KING_PAIR;
    }
    // On or below the diagonal lie 36 squares, less a1, b1 and b2. With pawns it is all 64 less a1
    // and its three neighbours.
    EXPECT_EQ(partners[0], 33);
    EXPECT_EQ(partners[1], 60);
}

TEST_F(IndexTables, SquaresGiveNoCloseCheck) {
    // The columns run from P0 to Q. Around e4 a knight loses its 8 checking squares and the king's
    // own, 64 - 9 = 55. A bishop or rook loses just the 4 adjacent checking squares and the
    // king's, 64 - 5 = 59, since a check from farther off can be blocked.
    const int counts[2][TB_ORDINAL_TYPES] = {{48, 48, 61, 62, 61, 60}, {47, 45, 55, 59, 59, 55}};
    for (int type = P0; type <= Q; ++type) {
        EXPECT_EQ(tb_square_counts[type][Square("a1")], counts[0][type]) << type;
        EXPECT_EQ(tb_square_counts[type][Square("e4")], counts[1][type]) << type;
    }
    const auto& pawn = tb_square_ordinals[P][Square("e4")];
    // A pawn on d3 or f3 would attack e4, and no pawn stands on the first or last rank.
    for (const char* excluded : {"d3", "f3", "e4", "a1", "h8"}) {
        EXPECT_EQ(pawn[Square(excluded)], TB_NOT_ALLOWED) << excluded;
    }
    EXPECT_EQ(pawn[Square("d5")] + 2, pawn[Square("f5")]) << "e5 lies between";
    const auto& knight = tb_square_ordinals[N][Square("a1")];
    EXPECT_EQ(knight[Square("b1")], 0);
    EXPECT_EQ(knight[Square("c2")], TB_NOT_ALLOWED);
    EXPECT_EQ(knight[Square("d2")], 9);  // b1-h1, a2, b2
    EXPECT_EQ(tb_square_ordinals[P0][Square("a1")][Square("a2")], 0);
    EXPECT_EQ(tb_square_ordinals[P0][Square("h8")][Square("h7")], 47);
}

TEST_F(IndexTables, OffsetsAddUpThePlacements) {
    const struct {
        bool pawns;
        std::initializer_list<int> types;
        std::uint32_t total;
    } totals[] = {
        {true, {P0}, 84012},
        {true, {P}, 81664},
        {true, {N}, 102748},
        {true, {B}, 106500},
        {true, {R}, 105684},
        {true, {Q}, 100212},
        {false, {N}, 26282},
        {false, {B}, 27243},
        {false, {R}, 27036},
        {false, {Q}, 25635},

        {true, {P0, P0}, 1912372},
        {true, {P, P}, 1806671},
        {true, {N, P}, 4648581},
        {true, {B, P}, 4817128},
        {true, {R, P}, 4779624},
        {true, {Q, P}, 4533584},
        {true, {N, N}, 2874826},
        {true, {B, N}, 6062284},
        {true, {B, B}, 3087990},
        {true, {R, N}, 6014436},
        {true, {R, B}, 6233400},
        {true, {R, R}, 3039726},
        {true, {Q, N}, 5706344},
        {true, {Q, B}, 5912880},
        {true, {Q, R}, 5866128},
        {true, {Q, Q}, 2732826},
        {false, {N, N}, 735304},
        {false, {B, N}, 1550621},
        {false, {B, B}, 789885},
        {false, {R, N}, 1538479},
        {false, {R, B}, 1594560},
        {false, {R, R}, 777639},
        {false, {Q, N}, 1459616},
        {false, {Q, B}, 1512507},
        {false, {Q, R}, 1500642},
        {false, {Q, Q}, 699072},

        {true, {P0, P0, P0}, 28388716},
        {true, {P, P, P}, 26061704},
        {true, {N, P, P}, 102898651},
        {true, {B, P, P}, 106602156},
        {true, {R, P, P}, 105758668},
        {true, {Q, P, P}, 100347222},
        {true, {N, N, P}, 130135501},
        {true, {B, B, P}, 139715040},
        {true, {R, R, P}, 137496696},
        {true, {Q, Q, P}, 123694264},
        {true, {B, N, P}, 274352986},
        {true, {R, N, P}, 272153675},
        {true, {R, B, P}, 281991360},
        {true, {Q, N, P}, 258294639},
        {true, {Q, B, P}, 267576632},
        {true, {Q, R, P}, 265427688},
        {true, {Q, R, B}, 346191120},

        {false, {N, N, N}, 13486227},
        {false, {B, N, N}, 43406296},
        {false, {B, B, N}, 44983620},
        {false, {B, B, B}, 15010230},
        {false, {R, N, N}, 43056199},
        {false, {R, B, B}, 46242090},
        {false, {R, R, N}, 44265261},
        {false, {R, R, B}, 45873720},
        {false, {R, R, R}, 14654106},
        {false, {Q, N, N}, 40873647},
        {false, {Q, B, B}, 43879680},
        {false, {Q, R, R}, 43177698},
        {false, {Q, Q, N}, 39840787},
        {false, {Q, Q, B}, 41270973},
        {false, {Q, Q, R}, 40936806},
        {false, {Q, Q, Q}, 12489057},
        {false, {R, B, N}, 90787360},
        {false, {Q, B, N}, 86166719},
        {false, {Q, R, N}, 85470663},
        {false, {Q, R, B}, 88558020},
    };
    for (const auto& [pawns, types, total] : totals) {
        const TbKingPairOffsets& offsets = Offsets(pawns, types);
        // There is one entry more than there are king pairs: entry n is where pair n begins, and
        // the last is the total. For {P0}, 1806 * 48 squares less 2676, one for each king on ranks
        // 2 to 7 in each pair, leave 84012.
        ASSERT_EQ(offsets.size(), (pawns ? 1806 : 462) + 1) << total;
        EXPECT_EQ(offsets.back(), total);
    }

    // The offsets of single king pairs that the worked positions use.
    const struct {
        bool pawns;
        std::initializer_list<int> types;
        int king_pair;
        std::uint32_t offset;
    } offsets[] = {
        {true, {P}, 1, 48},
        {true, {P}, 2, 96},
        {true, {P}, 229, 10484},
        {true, {P0}, 229, 10811},
        {true, {P}, 232, 10622},
        {true, {N}, 511, 28990},
        {true, {N}, 1476, 84028},
        {true, {N}, 1595, 90794},
        {true, {R}, 224, 13094},
        {true, {R}, 1307, 76497},
        {true, {R}, 1410, 82523},
        {true, {Q}, 1638, 90916},
        {true, {P, P}, 328, 332567},
        {true, {P, P}, 901, 899043},
        {true, {N, N}, 124, 196452},
        {true, {B, P}, 105, 282844},
        {true, {R, P}, 383, 1017399},
        {true, {P, P, P}, 382, 5589141},
        {true, {B, N, P}, 114, 17392620},
        {true, {B, N, P}, 229, 35021550},
        {true, {B, B, P}, 514, 39737643},
        {true, {Q, N, P}, 116, 16652058},
        {false, {N}, 164, 9308},
        {false, {N}, 234, 13258},
        {false, {N}, 265, 15024},
        {false, {N}, 291, 16504},
        {false, {B, N}, 147, 490240},
        {false, {Q, R}, 88, 284178},
        {false, {B, N}, 461, 1546961},
        {false, {B, B}, 384, 656379},
        {false, {N, N, N}, 32, 911647},
        {false, {N, N, N}, 45, 1313458},
        {false, {B, N, N}, 351, 32856446},
    };
    for (const auto& [pawns, types, king_pair, offset] : offsets) {
        // Pair 0 is a1-c1 and leaves a pawn all 48 squares, so pair 1 begins at 48 and pair 2 at
        // 96.
        EXPECT_EQ(Offsets(pawns, types)[king_pair], offset) << offset;
    }
}

// With no memory left the tables cannot be built, and a search without them would lose its endings:
// the program ends and says why.
TEST(IndexTablesWithoutMemory, EndTheProgram) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers need more address space than the limit leaves";
#elif defined(_WIN32)
    GTEST_SKIP() << "the address space is limited with a POSIX call";
#else
    // A child that was merely forked would inherit the tables an earlier fixture had filled; this
    // style runs the test program anew.
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a process in which they were never built
    const auto build_in_what_is_mapped = [] {
        // A death test matches only what arrives on the standard error stream.
        dup2(STDERR_FILENO, STDOUT_FILENO);
        std::size_t pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        // The first number in statm is the mapped size in pages. With the limit at that size no
        // further memory can be mapped; if the file cannot be read, pages stays 0 and the effect
        // is the same.
        const auto mapped = static_cast<rlim_t>(pages * sysconf(_SC_PAGESIZE));
        const rlimit limit = {mapped, RLIM_INFINITY};
        setrlimit(RLIMIT_AS, &limit);
        TbIndexTablesInit();
    };
    // Only an exit with code 1 and this message passes, not a return from the call or a death by
    // signal.
    EXPECT_EXIT(build_in_what_is_mapped(), testing::ExitedWithCode(1),
                "\\*\\*\\* Cannot allocate [0-9]+ bytes of memory\n");
#endif
}
