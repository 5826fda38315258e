/*
 * Checks move generation, making and unmaking moves, the legality tests and the hash keys, mostly
 * by comparing a quick method with a slower or independent one. The tests work on the globals
 * root_block and wtm, which SetUpPosition or ForEachRandomPosition must fill before a helper such
 * as PseudoLegalMoves is called. The helpers collect moves into vectors, which Text turns into
 * readable strings and AsSet into sets that ignore order. Fixed positions add the rare cases that
 * random ones may miss.
 */
#include <gtest/gtest.h>

#include <set>

#include "board/fen.h"
#include "board/generate.h"
#include "board/legality.h"
#include "board/notation.h"
#include "board/setup.h"
#include "support/positions.h"

namespace {

// The generator writes into the list and returns the end of what it wrote; the two pointers form
// the range that is copied into the vector.
template <typename Generator>
std::vector<Move> Generated(Generator generate) {
    std::array<Move, MAX_MOVES> list;
    return {list.data(), generate(list.data())};
}

std::vector<Move> PseudoLegalMoves() {
    return Generated(
        [](Move* list) { return GenPseudoLegalMoves(root_block, GAME_PLY, wtm, list); });
}

std::vector<Move> Evasions() {
    // The colour is a template argument, so the side to move has to pick the instance at run time.
    const auto generate = wtm == WHITE ? GenEvasionMoves<WHITE> : GenEvasionMoves<BLACK>;
    return Generated([&](Move* list) { return generate(root_block, GAME_PLY, list); });
}

std::vector<Move> Checks() {
    const auto generate = wtm == WHITE ? GenCheckingMoves<WHITE> : GenCheckingMoves<BLACK>;
    return Generated([&](Move* list) { return generate(root_block, list); });
}

// Each move is its two squares and a promotion letter. Without a promotion the letter is a space,
// which also separates the moves: "b7b8Qg7g8Q" is two promotions, "a7a5 h7h5 " two plain moves.
std::string Text(const std::vector<Move>& moves) {
    std::string text;
    for (const Move move : moves) {
        text += SquareName(move.from()) + SquareName(move.to()) + piece_letters[move.promote()];
    }
    return text;
}

// Order and duplicates are lost here, so a caller that cares about repeated moves must compare
// sizes as well.
std::set<std::uint32_t> AsSet(const std::vector<Move>& moves) {
    std::set<std::uint32_t> words;
    for (const Move move : moves) words.insert(move.word());
    return words;
}

}  // namespace

// The strings fix the exact sequence, not just the set of moves, so any reordering in a generator
// fails here even if the moves stay correct.
TEST(Generators, KeepTheirOrder) {
    SetUpPosition("4k2r/1P4P1/8/3pP3/8/8/P7/4K2N w - d6");
    EXPECT_EQ(Text(PseudoLegalMoves()),
              "b7b8Qg7g8Qe5d6 g7h8Q"
              "h1g3 h1f2 e1f2 e1e2 e1d2 e1f1 e1d1 a2a4 g7g8Rg7g8Bg7g8Nb7b8Rb7b8Bb7b8Ne5e6 a2a3 "
              "g7h8Rg7h8Bg7h8N");
    // Castling appears as the king's move of two squares, e8c8.
    SetUpPosition("r3k3/p6p/8/8/8/8/8/4K3 b q -");
    EXPECT_EQ(Text(PseudoLegalMoves()),
              "e8c8 a8b8 a8c8 a8d8 e8d7 e8e7 e8f7 e8d8 e8f8 a7a5 h7h5 a7a6 h7h6 ");
    // The rook on h8 checks along the eighth rank. The answers are the king's step to a7, blocks
    // on c8, g8 and b8, and the capture on h8, with all four promotions for each pawn move.
    SetUpPosition("K6r/1P4P1/8/8/8/8/4k3/2R5 w - -");
    EXPECT_EQ(Text(Evasions()),
              "a8a7 c1c8 g7g8Qg7g8Rg7g8Bg7g8Nb7b8Qb7b8Rb7b8Bb7b8Ng7h8Qg7h8Rg7h8Bg7h8N");
}

TEST(Generators, EvasionsAreExactlyTheLegalMoves) {
    const auto check = [] {
        // The evasion generator is compared only where the side to move is in check.
        if (!InCheck(root_block.position, wtm)) return;
        const auto legal = LegalMoves(root_block, GAME_PLY, wtm);
        EXPECT_EQ(AsSet(Evasions()), AsSet(legal));
        // A move generated twice would vanish in the sets but shows in the size.
        EXPECT_EQ(Evasions().size(), legal.size());
    };
    ForEachRandomPosition(400, check);
    // In the first position the pawn on d5 gives check and two pawns can take it en passant. In
    // the others that capture is illegal: it opens the diagonal from a8 to e4, or the file from e8
    // to e4.
    for (const auto fen : {"7k/8/8/2PpP3/4K3/8/8/8 w - d6", "b6k/8/8/3pP3/4K3/8/8/8 w - d6",
                           "4r2k/8/8/3pP3/4K3/8/8/8 w - d6"}) {
        SetUpPosition(fen);
        check();
    }
}

TEST(Generators, CheckingMovesAreTheQuietChecks) {
    ForEachRandomPosition(200, [] {
        const auto listed = AsSet(Checks());
        std::size_t found = 0;
        for (const Move move : PseudoLegalMoves()) {
            // The list is to hold neither captures nor king moves, so these are not counted in
            // `found`.
            if (move.captured() || move.piece() == KING) continue;
            const bool checks = AfterMove(root_block, GAME_PLY, wtm, move, [] {
                return InCheck(root_block.position, Opponent(wtm));
            });
            const bool is_listed = listed.contains(move.word());
            const bool double_step =
                move.piece() == PAWN && RankDistance(move.from(), move.to()) == 2;
            found += is_listed;
            // A listed move must give check. An unlisted one must not, except that promotions and
            // double steps may be missing from the list although they check.
            if (is_listed || !(move.promote() || double_step)) {
                EXPECT_EQ(is_listed, checks) << Text({move});
            }
        }
        // This fails if the list holds a capture, a king move or anything that is not
        // pseudo-legal, as the loop would not have counted it.
        EXPECT_EQ(found, listed.size());
    });
}

TEST(MakeMove, AgreesWithSetUpFromScratchAndIsUndoneExactly) {
    ForEachRandomPosition(100, [] {
        // A copy, not a reference, so that it keeps the state from before the moves.
        const Position before = root_block.position;
        for (const Move move : PseudoLegalMoves()) {
            EXPECT_TRUE(AfterMove(root_block, GAME_PLY, wtm, move, [] {
                const Position& after = root_block.position;
                // The board does not show the castling rights or the e.p. square, which the hash
                // key depends on, so the derivation also needs the status.
                return after == DerivePosition(after.board, root_block.status[SCRATCH_PLY + 1]);
            })) << Text({move});
            EXPECT_TRUE(root_block.position == before) << Text({move});
        }
    });
}

// Otherwise two positions that are the same would have different keys.
TEST(MakeMove, SetsTheEnPassantSquareOnlyWhereAPawnCanTake) {
    // The cases with pawns on the a- and h-files guard the board's edge: where squares are
    // numbered along the ranks, a5 comes right after h4 and a6 right after h5, yet those pawns are
    // not neighbours.
    const std::tuple<std::string_view, std::string_view, Square> cases[] = {
        {STANDARD_FEN, "e4", NO_ENPASSANT},
        {"4k3/8/8/8/3p4/8/4P3/4K3 w - -", "e4", E3},
        {"4k3/8/8/p7/8/8/7P/4K3 w - -", "h4", NO_ENPASSANT},
        {"4k3/p7/8/1P6/8/8/8/4K3 b - -", "a5", A6},
        {"4k3/7p/P7/8/8/8/8/4K3 b - -", "h5", NO_ENPASSANT},
    };
    for (const auto& [fen, move, enpassant] : cases) {
        SetUpPosition(fen);
        PlayMoves(move);
        EXPECT_EQ(root_block.status[GAME_PLY].enpassant, enpassant) << fen;
    }
}

TEST(MakeMove, MarksCastlingOnlyInsideASearch) {
    SetUpPosition("r3k2r/8/8/8/8/8/8/R3K2R w KQkq -");
    const Move castling = MoveNamed("O-O");
    // The move is made at ply 5, so that ply needs the game's castling rights first.
    root_block.status[5] = root_block.status[GAME_PLY];
    MakeMove(root_block, 5, castling, WHITE);
    // Castling at ply 5 leaves -5 at the next ply, the negated number of the ply where it was
    // made.
    EXPECT_EQ(root_block.status[6].castle[WHITE], -5);
    UnmakeMove(root_block, 5, castling, WHITE);
    PlayMoves("O-O");
    // Played in the game, the same move leaves plain NO_CASTLING for White, while Black keeps both
    // rights.
    EXPECT_EQ(root_block.status[GAME_PLY], (PlyStatus{NO_ENPASSANT, 1, {BOTH_SIDES, NO_CASTLING}}));
}

TEST(MakeMove, AnEndlessGameOverrunsNothing) {
    SetUpPosition(STANDARD_FEN);
    // Each round brings all the knights home, so 12000 moves pass without a capture or a pawn move
    // to reset the count of reversible ones.
    for (int round = 0; round < 3000; ++round) PlayMoves("Nf3 Nf6 Ng1 Ng8");
    EXPECT_EQ(root_block.status[GAME_PLY].reversible, MAX_REVERSIBLE);
    // A search adds to the list beyond the game's own entries, so MAXPLY places must stay free.
    EXPECT_LE(root_block.rep_index[WHITE] + MAXPLY, REPETITION_LIST_SIZE);
    // The position recurs after two moves by each side, so the second entry from the end has the
    // current key. This shows that the newest entries are still in place.
    EXPECT_EQ(root_block.rep_list[WHITE][root_block.rep_index[WHITE] - 2],
              root_block.position.hash_key);
}

// Moves from earlier positions, of both colours, stand in for killers and hash moves.
TEST(Legality, AForeignMoveIsPseudoLegalOnlyIfItIsGenerated) {
    // The set grows from position to position, so later positions are tested with more foreign
    // moves.
    std::set<std::uint32_t> seen;
    ForEachRandomPosition(16, [&] {
        const auto generated = AsSet(PseudoLegalMoves());
        seen.insert(generated.begin(), generated.end());
        const auto accepts = wtm == WHITE ? MoveIsPseudoLegal<WHITE> : MoveIsPseudoLegal<BLACK>;
        for (const std::uint32_t word : seen) {
            // A failed ASSERT leaves only the lambda, so it ends the checks for this position and
            // not the whole test.
            ASSERT_EQ(accepts(root_block, GAME_PLY, Move(word)), generated.contains(word))
                << Text({Move(word)});
        }
    });
}

// The search's cheap tests after a move against the full test, for every pseudo-legal move: pins,
// e.p. captures beside the king, castling, promotions and moves out of check among them.
TEST(Legality, TheQuickTestsAfterAMoveAgreeWithTheFullOne) {
    const auto check = [] {
        // Taken before any move is made, since KingLeftInCheck is told whether the king was in
        // check beforehand.
        const bool in_check = InCheck(root_block.position, wtm);
        for (const Move move : PseudoLegalMoves()) {
            const auto [left_in_check, gives_check] =
                AfterMove(root_block, GAME_PLY, wtm, move, [&] {
                    const Position& after = root_block.position;
                    return wtm == WHITE ? std::pair(KingLeftInCheck<WHITE>(after, move, in_check),
                                                    GivesCheck<WHITE>(after))
                                        : std::pair(KingLeftInCheck<BLACK>(after, move, in_check),
                                                    GivesCheck<BLACK>(after));
                });
            // The move is made a second time, and both kings are now examined with the full test.
            const auto [really_left, really_gives] = AfterMove(root_block, GAME_PLY, wtm, move, [] {
                return std::pair(InCheck(root_block.position, wtm),
                                 InCheck(root_block.position, Opponent(wtm)));
            });
            EXPECT_EQ(left_in_check, really_left) << Text({move});
            // Whether a move gives check is compared only if it does not leave its own king in
            // check.
            if (!really_left) {
                EXPECT_EQ(gives_check, really_gives) << Text({move});
            }
        }
    };
    ForEachRandomPosition(200, check);
    // In turn: an e.p. capture that clears two pawns from the king's rank, a checking pawn that
    // can be taken en passant, castling long with check from d1, promotions with check, a knight
    // pinned on a diagonal, a bishop pinned on a file, and a knight whose moves uncover a rook's
    // check.
    for (const auto fen : {"8/8/8/K1pP3r/8/8/8/7k w - c6", "7k/8/8/2PpP3/4K3/8/8/8 w - d6",
                           "3k4/8/8/8/8/8/8/R3K2R w KQ -", "r3k3/1P6/8/8/8/8/8/4K2R w K -",
                           "4k3/8/8/1b6/8/3N4/8/5K2 w - -", "4k3/4r3/8/8/8/8/4B3/4K3 w - -",
                           "4k3/8/8/8/8/8/4N3/4R1K1 w - -"}) {
        SetUpPosition(fen);
        check();
    }
}

// Words that no generator makes, as a damaged hash entry might hold them.
TEST(Legality, APseudoLegalMoveFitsTheBoardInEveryField) {
    // The knight on e3 blocks the pawn on e2 and attacks f1, which rules out castling short
    // although White has that right. Castling long fails because the right is missing.
    SetUpPosition("r3k2r/8/8/3pP3/3N4/4n3/P3P3/R3K2R w K d6");
    const std::pair<Move, bool> cases[] = {
        {{B3, B4, EMPTY}, false},        {{E2, F3, PAWN}, false},
        {{E2, E3, PAWN, KNIGHT}, false}, {{A2, A3, PAWN, EMPTY, QUEEN}, true},
        {{A2, A4, PAWN}, true},          {{E2, E4, PAWN}, false},
        {{E5, E4, PAWN}, false},         {{E5, D6, PAWN, PAWN}, true},
        {{E5, D6, PAWN, KNIGHT}, false}, {{E5, F6, PAWN, PAWN}, false},
        {{H1, H8, ROOK, ROOK}, true},    {{H1, H8, ROOK, KNIGHT}, false},
        {{A1, A8, ROOK, ROOK}, false},   {{D4, E8, KNIGHT, KING}, false},
        {{D4, F3, KNIGHT}, true},        {{E1, G1, KING}, false},
        {{E1, C1, KING}, false},
    };
    for (const auto& [move, pseudo_legal] : cases) {
        EXPECT_EQ(MoveIsPseudoLegal<WHITE>(root_block, GAME_PLY, move), pseudo_legal)
            << Text({move}) << " captured=" << move.captured();
    }
}

TEST(Keys, NeverChange) {
    // Every entry in table order, so that a key that moves to another square changes the digest.
    std::set<HashKey> keys;
    HashKey digest = 0;
    const auto add = [&](HashKey key, bool live) {
        // Entries that no position can use must be zero, such as those of pawns on the back ranks,
        // and the others must not be.
        EXPECT_EQ(key != 0, live);
        if (live) keys.insert(key);
        // Multiplying before adding makes the digest depend on the order, so two swapped keys
        // change it although the set stays the same.
        digest = digest * 31 + key;
    };
    const auto on_back_rank = [](Square s) { return RankOf(s) == RANK_1 || RankOf(s) == RANK_8; };
    for (const Colour side : COLOURS) {
        for (int type = EMPTY; type <= KING; ++type) {
            for (Square s = A1; s <= H8; ++s) {
                add(zobrist_piece_square[side][type][s],
                    type != EMPTY && !(type == PAWN && on_back_rank(s)));
            }
        }
    }
    for (Square s = A1; s <= H8; ++s) {
        add(zobrist_enpassant[s], RankOf(s) == RANK_3 || RankOf(s) == RANK_6);
    }
    for (const Colour side : COLOURS) {
        for (const CastlingRight wing : WINGS) add(zobrist_castle[side][wing], true);
        // The entry for both wings is the XOR of the two single ones, so it is left out of the
        // distinct keys.
        EXPECT_EQ(zobrist_castle[side][BOTH_SIDES],
                  zobrist_castle[side][KING_SIDE] ^ zobrist_castle[side][QUEEN_SIDE]);
    }
    // Each side has 48 pawn keys and 5 * 64 for the other men, 736 in all; 16 e.p. squares and 4
    // castling rights make 756. A smaller set would mean that two keys are equal.
    EXPECT_EQ(keys.size(), 756U);
    EXPECT_EQ(digest, 4108541367618810273ULL);

    // This also pins how the keys are combined, with some rights lost and an e.p. square set.
    SetUpPosition("rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w Kq f6");
    EXPECT_EQ(root_block.position.hash_key, 16909615564750085859ULL);
}

// The key holds the men, the rights that are lost and the e.p. square, but not the side to move.
TEST(Keys, ComposeTheMenTheLostRightsAndTheEnPassantSquare) {
    SetUpPosition(STANDARD_FEN);
    // A reference, so it shows each position set up below.
    const Position& position = root_block.position;
    HashKey men = 0;
    for (Square s = A1; s <= H8; ++s) {
        if (position.board[s]) {
            men ^= zobrist_piece_square[ColourOf(position.board[s])][TypeOf(position.board[s])][s];
        }
    }
    // With all rights intact and no e.p. square, the men alone make up the key.
    EXPECT_EQ(position.hash_key, men);
    const HashKey lost_rights[] = {
        0, zobrist_castle[BLACK][QUEEN_SIDE],
        zobrist_castle[WHITE][BOTH_SIDES] ^ zobrist_castle[BLACK][BOTH_SIDES]};
    // The second case also gives Black the move, which must leave no trace in the key.
    const std::string_view fields[] = {"w KQkq -", "b KQk -", "w - -"};
    for (int i = 0; i < 3; ++i) {
        // Keeps the board field with its trailing space and replaces the rest.
        SetUpPosition(std::string(STANDARD_FEN.substr(0, STANDARD_FEN.find(' ') + 1)) +
                      std::string(fields[i]));
        EXPECT_EQ(position.hash_key, men ^ lost_rights[i]) << fields[i];
    }
    SetUpPosition("rnbqkbnr/ppp1pppp/8/8/3pP3/8/PPPP1PPP/RNBQKBNR b KQkq e3");
    const HashKey with_enpassant = position.hash_key;
    SetUpPosition("rnbqkbnr/ppp1pppp/8/8/3pP3/8/PPPP1PPP/RNBQKBNR b KQkq -");
    // XOR undoes itself, so applying the e3 key to the position without the square must give the
    // key with it.
    EXPECT_EQ(with_enpassant, position.hash_key ^ zobrist_enpassant[E3]);
}

TEST(Setup, CountsTheStandardArray) {
    SetUpPosition(STANDARD_FEN);
    const Position& position = root_block.position;
    EXPECT_EQ(position.TotalAllPieces, 32);
    EXPECT_EQ(position.material, 0);
    for (const Colour side : COLOURS) {
        // Pawns are left out: two knights and two bishops at 3, two rooks at 5 and a queen at 9
        // make 31.
        EXPECT_EQ(position.units(side), 31);
        // A side has only two rooks and a queen, so four is a weighted count and not a number of
        // pieces.
        EXPECT_EQ(position.majors(side), 4);
        EXPECT_EQ(position.minors(side), 4);
        EXPECT_EQ(position.count(side, PAWN), 8);
    }
    EXPECT_EQ(position.king_square(WHITE), E1);
    EXPECT_EQ(position.king_square(BLACK), E8);
}
