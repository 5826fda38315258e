#include "search/eval/evaluate.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <set>
#include <thread>

#include "board/setup.h"
#include "common/scoped_value.h"
#include "search/eval/parameters.h"
#include "search/eval/pawn_hash.h"
#include "search/eval/pawns.h"
#include "search/eval/random.h"
#include "search/eval/trojan.h"
#include "support/positions.h"

namespace {

constexpr int PLY = 3;  // deep enough that the rights at the root and at the ply may differ
constexpr Score WIDE = 99999;

// Blocks of the tests' own, so that what one evaluation leaves behind cannot help the other.
SearchBlock original;
SearchBlock mirrored;

// Men of Black are now White's and stand where White's stood, and the other side is to move.
PlyStatus Flipped(PlyStatus status) {
    std::swap(status.castle[WHITE], status.castle[BLACK]);
    if (status.enpassant != NO_ENPASSANT) status.enpassant ^= A8;
    return status;
}

void CopyFlipped(const SearchBlock& from, SearchBlock& to) {
    BySquare<Man> board;
    for (Square s = A1; s <= H8; ++s) board[s ^ A8] = static_cast<Man>(-from.position.board[s]);
    for (const int ply : {GAME_PLY, ROOT_PLY, PLY}) to.status[ply] = Flipped(from.status[ply]);
    to.position = DerivePosition(board, to.status[PLY]);
}

// Castling rights at the root, and what has become of them by the ply: kept, some lost, or
// exercised.
void VaryRights(std::mt19937& random, SearchBlock& block) {
    block.status[ROOT_PLY] = block.status[PLY] = block.status[GAME_PLY];
    for (const Colour side : COLOURS) {
        const int rights = block.status[ROOT_PLY].castle[side];
        switch (random() % 4) {
            case 0: break;
            case 1:
                block.status[PLY].castle[side] = static_cast<std::int16_t>(rights & KING_SIDE);
                break;
            case 2: block.status[PLY].castle[side] = rights ? -2 : 0; break;
            default: block.status[PLY].castle[side] = NO_CASTLING;
        }
    }
    constexpr std::array<int, 6> REVERSIBLE = {0, 30, 80, 81, 95, 100};
    block.status[PLY].reversible = static_cast<std::int16_t>(REVERSIBLE[random() % 6]);
}

Score Evaluate(SearchBlock& block, Colour side, Score alpha = -WIDE, Score beta = WIDE) {
    return EvaluatePosition(block, PLY, side, alpha, beta);
}

// Positions that random games seldom reach, each for a term of its own.
constexpr std::string_view SPECIAL[] = {
    "8/8/8/4k3/8/8/8/4K3 w",                                    // kings alone
    "8/8/3k4/8/8/2BNK3/8/8 w",                                  // a mating net in the right corner
    "8/8/8/4k3/8/3RK3/8/8 b",                                   // and at the edge
    "6k1/8/8/8/8/8/P7/1K6 w",                                   // a rook pawn
    "k7/8/8/8/8/8/P7/1B1K4 b",                                  // with the wrong bishop
    "8/8/8/3k4/8/8/7P/K7 w",                                    // a pawn that its king cannot stop
    "8/6k1/8/1p6/8/8/7P/K7 b",                                  // a race
    "8/8/4k3/8/4P3/4K3/8/8 w",                                  // the opposition
    "2b3k1/5ppp/8/8/8/8/5PPP/2B3K1 w",                          // bishops of opposite colours
    "r1b2rk1/pp3ppp/8/8/6n1/7P/PP3PP1/R1BQ1RK1 w",              // the trojan horse
    "rn1qkbnr/Bpp1pppp/1p6/8/3P4/8/PPP1PPPP/RN1QKBNR b",        // a trapped bishop
    "4k3/8/1pP1p3/1P6/8/8/8/4K3 w",                             // a hidden passed pawn
    "r3k2r/pppq1ppp/2n5/3p4/2PP4/2N5/PP3PPP/R2QK2R w KQkq",     // rights in the middlegame
    "rnbqkbnr/pppp1ppp/8/8/3PpP2/8/PPP3PP/RNBQKBNR b KQkq f3",  // an e.p. square
    "k7/8/8/8/8/8/8/1QQQK3 w",                                  // majors beyond the imbalance table
};

void ForEachPosition(int games, const std::function<void(std::mt19937&)>& visit) {
    std::mt19937 random(7);
    for (const std::string_view fen : SPECIAL) {
        SetUpPosition(fen);
        SCOPED_TRACE(fen);
        visit(random);
    }
    ForEachRandomPosition(games, [&] { visit(random); });
}

}  // namespace

// The scores are from the view of the side to move, so a position and its colour-reversed form
// must score the same, whatever the window, the rights or the count of reversible plies.
TEST(Evaluation, IsTheSameForEitherColour) {
    draw_score = {0, 0};
    ForEachPosition(40, [](std::mt19937& random) {
        original.position = root_block.position;
        original.status[GAME_PLY] = root_block.status[GAME_PLY];
        VaryRights(random, original);
        CopyFlipped(original, mirrored);
        trojan_check = random() % 2;
        const Colour root_side = random() % 2 ? WHITE : BLACK;

        const Score alpha = static_cast<Score>(random() % 1200) - 600;
        for (const Score window : {WIDE, 1}) {
            root_wtm = root_side;
            const Score score = Evaluate(original, wtm, alpha, alpha + window);
            root_wtm = Opponent(root_side);
            ASSERT_EQ(Evaluate(mirrored, Opponent(wtm), alpha, alpha + window), score)
                << "window from " << alpha << " by " << window;
        }
    });
    trojan_check = false;
}

// The pawn hash table and the block's copy of its last entry only save time.
TEST(Evaluation, IsTheSameFromTheCachesAsFromScratch) {
    ForEachPosition(20, [](std::mt19937& random) {
        original.position = root_block.position;
        original.status[GAME_PLY] = root_block.status[GAME_PLY];
        VaryRights(random, original);

        ClearPawnHashTable();
        original.pawn_score = {};
        const Score computed = Evaluate(original, wtm);
        ASSERT_EQ(Evaluate(original, wtm), computed) << "from the block's copy";
        original.pawn_score = {};
        ASSERT_EQ(Evaluate(original, wtm), computed) << "from the table";
        if (original.position.men(PAWN)) {
            const PawnHashEntry fresh = AnalysePawns(original.position);
            ASSERT_EQ(std::memcmp(&original.pawn_score, &fresh, sizeof fresh), 0);
        }
    });
}

// Two threads may write one slot at once; a slot with words of both matches neither position.
TEST(Evaluation, TakesATornPawnHashEntryForAMiss) {
    SetUpPosition("4k3/pp3ppp/8/8/8/8/PPP2PPP/4K3 w");
    original.position = root_block.position;
    original.status[ROOT_PLY] = original.status[PLY] = root_block.status[GAME_PLY];
    original.pawn_score = {};
    const Score computed = Evaluate(original, WHITE);

    PawnHashSlot& slot = PawnHashSlotFor(original.position.pawn_hash_key);
    for (std::size_t word = 1; word < slot.size(); ++word) {
        slot[word].fetch_xor(1);
        original.pawn_score = {};
        EXPECT_EQ(Evaluate(original, WHITE), computed) << "word " << word;
    }
}

TEST(Evaluation, GivesBareKingsTheTempoQuartered) {
    draw_score = {0, 0};
    SetUpPosition("8/8/8/4k3/8/8/8/4K3 w");
    original.position = root_block.position;
    original.status[ROOT_PLY] = original.status[PLY] = {};
    EXPECT_EQ(Evaluate(original, WHITE), 2);
    EXPECT_EQ(Evaluate(original, BLACK), 2);
}

// From the eighty-first reversible ply on, the score fades towards the draw score.
TEST(Evaluation, FadesTowardsADrawOverTheLastPliesOfFiftyMoves) {
    SetUpPosition("r1bqkb1r/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq");
    original.position = root_block.position;
    original.status[ROOT_PLY] = original.status[PLY] = root_block.status[GAME_PLY];
    draw_score = {0, 0};
    const Score full = Evaluate(original, WHITE);
    ASSERT_GT(full, 20);

    for (const Score draw : {0, 5}) {
        draw_score = {-draw, draw};
        const std::pair<int, Score> fades[] = {
            {80, full},  {81, full + draw}, {90, full * 11 / 20 + draw}, {100, full / 20 + draw},
            {101, draw}, {120, draw},  // a count that the rules never let grow so far does not turn
                                       // the score
        };
        for (const auto& [reversible, score] : fades) {
            original.status[PLY].reversible = static_cast<std::int16_t>(reversible);
            EXPECT_EQ(Evaluate(original, WHITE), score) << reversible << " plies, draw " << draw;
        }
    }
    draw_score = {0, 0};
}

// Below full skill the score keeps that share and gains noise of up to the share it lost, always
// in White's favour. Full skill takes no number from the generator.
TEST(Evaluation, BlursTheScoreByTheSkillThatIsMissing) {
    SetUpPosition("r1bqkb1r/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq");
    original.position = root_block.position;
    original.status[ROOT_PLY] = original.status[PLY] = root_block.status[GAME_PLY];
    draw_score = {0, 0};
    const ByColour<Score> full = {-Evaluate(original, BLACK), Evaluate(original, WHITE)};

    std::uint32_t second_number = 0;
    std::uint32_t after_evaluation = 0;
    std::thread([&] {
        RandomNext();
        second_number = RandomNext();
    }).join();
    std::thread([&] {
        RandomNext();
        Evaluate(original, WHITE);
        after_evaluation = RandomNext();
    }).join();
    EXPECT_EQ(after_evaluation, second_number);

    for (const int level : {1, 60}) {
        const ScopedValue blurred(skill, level);
        std::set<Score> noise;
        for (int i = 0; i < 2000; ++i) {
            for (const Colour side : COLOURS) {
                const Score white_view = ColourSign(side) * Evaluate(original, side);
                noise.insert(white_view - full[side] * level / 100);
            }
        }
        EXPECT_EQ(*noise.begin(), 0) << "skill " << level;
        EXPECT_EQ(*noise.rbegin(), 99 - level) << "skill " << level;
    }
}
