/*
 * Checks what decides the order of moves: the value of an exchange on one square, the stages in
 * which the picker hands out moves, and the hash table that supplies a move to try first. The
 * exchange and picker tests set up root_block and name moves in its position, so the position has
 * to be set first. The hash tests work on the one global table and resize it, which empties it.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "board/notation.h"
#include "search/hash_table.h"
#include "search/picker.h"
#include "support/positions.h"

TEST(StaticExchange, PlaysOutTheCapturesOnOneSquare) {
    // Gains are White's, in hundredths of a pawn. Qxd5 wins 100 and loses the queen for 900, which
    // gives -800. With two rooks a side, Rxd5 runs 100 - 500 + 500 - 500 = -400. The quiet Bd5
    // runs -300 + 100 = -200, as the queen takes back.
    const std::tuple<std::string_view, std::string_view, Score> cases[] = {
        {"4k3/8/2p5/3p4/4P3/8/8/4K3 w", "exd5", 0},
        {"4k3/8/2p5/3p4/8/8/3Q4/4K3 w", "Qxd5", -800},
        {"3rk3/8/8/3p4/8/8/3R4/3RK3 w", "Rxd5", 100},     // the rook behind joins in
        {"3rk3/3r4/8/3p4/8/8/3R4/3RK3 w", "Rxd5", -400},  // and so does Black's
        {"8/8/4k3/3p4/8/8/3R4/3RK3 w", "Rxd5", 100},      // the king may not recapture
        {"4k3/8/2p5/8/8/8/3R4/4K3 w", "Rd5", -500},
        {"4k3/8/2p5/8/3P4/8/8/3RK3 w", "d5", 0},       // a push uncovers the rook behind it
        {"4k3/8/2p5/8/4B3/5Q2/8/4K3 w", "Bd5", -200},  // and a bishop's step the queen
    };
    for (const auto& [fen, move, gain] : cases) {
        SetUpPosition(fen);
        EXPECT_EQ(StaticExchange(root_block.position, MoveNamed(move), WHITE), gain) << fen;
        // An even exchange, with a gain of 0, does not count as losing.
        EXPECT_EQ(LosesInExchange(root_block.position, MoveNamed(move), WHITE), gain < 0) << fen;
    }
}

namespace {

// The first moves that White is handed, each with its phase.
std::string Picked(int count, Move hash_move, std::array<Move, 2> killers = {}) {
    // Sets by hand what the picker needs at this ply, and starts the move list afresh, so nothing
    // of an earlier call remains. All of it has to be in place before StartPicking.
    root_block.last[GAME_PLY] = root_block.move_list.data();
    root_block.in_check[ROOT_PLY] = InCheck(root_block.position, WHITE);
    root_block.hash_move[ROOT_PLY] = hash_move;
    root_block.killers[ROOT_PLY] = killers;
    StartPicking(root_block, ROOT_PLY);
    std::string text;
    // The count is tested first, so no move beyond it is asked for. The loop also ends when the
    // picker has run out.
    for (PickedMove picked; count-- > 0 && (picked = PickMove<WHITE>(root_block, ROOT_PLY));) {
        text += MoveToSan(root_block, picked.move, ROOT_PLY, WHITE) + ":" +
                std::to_string(picked.phase) + " ";
    }
    return text;
}

}  // namespace

TEST(Picker, HandsOutItsStagesInOrder) {
    SetUpPosition("7k/8/2p5/1r1p4/2P5/2N5/8/7K w");
    // Ne4 is both hash move and killer, and is skipped as a killer. Nxd5 loses the knight for two
    // pawns, so it waits for phase 8, where the quiet Ne4 and Na4 come round again.
    EXPECT_EQ(Picked(9, MoveNamed("Ne4"), {MoveNamed("Ne4"), MoveNamed("Na4")}),
              "Ne4:1 cxb5:3 Nxb5:3 cxd5:3 Na4:5 Nxd5:8 Ne4:8 Na4:8 Ne2:8 ");
    EXPECT_EQ(Picked(5, MoveNamed("Nxd5")), "Nxd5:1 cxb5:3 Nxb5:3 cxd5:3 Ne4:8 ");

    SetUpPosition("4r2k/8/8/1B6/8/8/R7/4K3 w");
    // In check there are no stages for captures or killers: after the hash move the evasions all
    // come in phase 8, without Kd1 again. Nine are asked for, but only seven exist.
    EXPECT_EQ(Picked(9, MoveNamed("Kd1")), "Kd1:1 Bxe8:8 Be2:8 Re2:8 Kf2:8 Kd2:8 Kf1:8 ");
}

TEST(HashTable, KeepsMatesIndependentOfThePlyAndReplacesTheLeastUseful) {
    ASSERT_TRUE(ResizeHashTable(1024));
    const auto key = [](HashKey n) { return n << 32 | 5; };  // all in one bucket
    const Move move(E2, E4, PAWN);
    transposition_age = 1;
    // A mate is kept as a distance from its own node. MATE - 10 at ply 5 is mate in 5 more plies,
    // which at ply 3 reads MATE - 8.
    StoreHashEntry(key(1), 5, 9, EXACT, MATE - 10, move);
    StoreHashEntry(key(2), 5, 8, LOWER, -50, move);
    transposition_age = 2;
    EXPECT_EQ(ProbeHashTable(key(1))->value_at(3), MATE - 8);  // and is young again

    // Keys 3 and 4 fill the bucket beside 1 and 2. Key 5 then replaces 2, which is deeper but of
    // the old age, and key 6 replaces 3, the shallowest of the young ones.
    for (const int n : {3, 4, 5, 6}) StoreHashEntry(key(n), 2, n, UPPER, 0, move);
    for (const int n : {1, 2, 3, 4, 5, 6}) {
        EXPECT_EQ(ProbeHashTable(key(n)).has_value(), n != 2 && n != 3) << n;
    }
    ForgetHashScores();
    EXPECT_EQ(ProbeHashTable(key(1))->bound(), NO_BOUND);
    EXPECT_EQ(ProbeHashTable(key(1))->move(), move);
    // A size that cannot be had is refused, and the table in use keeps its entries.
    EXPECT_FALSE(ResizeHashTable(1ULL << 58));
    EXPECT_TRUE(ProbeHashTable(key(1)));
}

TEST(HashTable, TakesAnySizeThatMemoryAllowsAndStartsEmpty) {
    const std::uint64_t hash_size_before = hash_table_size;
    const Move move(E2, E4, PAWN);
    constexpr std::uint64_t four_gigabytes = (std::uint64_t{4096} << 20) / sizeof(HashEntry);
    constexpr std::uint64_t sizes[] = {1, 1000, 1 << 20, four_gigabytes};
    for (const std::uint64_t entries : sizes) {
        if (entries * sizeof(HashEntry) > SIZE_MAX / 2) continue;  // only a 64-bit build has room
        ASSERT_TRUE(ResizeHashTable(entries)) << entries;
        // Sizes are rounded down to a power of two, but not below one bucket: 1000 becomes 512,
        // and 1 becomes BUCKET_SIZE.
        EXPECT_EQ(hash_table_size, std::max<std::uint64_t>(std::bit_floor(entries), BUCKET_SIZE));

        // Setting all bits of the mask selects the last bucket, where a table allocated too small
        // would show.
        const HashKey last_bucket = 0xABCD'0000'0000 | hash_mask;
        StoreHashEntry(last_bucket, ROOT_PLY, 4, LOWER, 30, move);
        EXPECT_EQ(ProbeHashTable(last_bucket)->move(), move) << entries;
        ASSERT_TRUE(ResizeHashTable(entries));
        EXPECT_FALSE(ProbeHashTable(last_bucket)) << entries;
    }
    ResizeHashTable(hash_size_before);
}
