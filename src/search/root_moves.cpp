#include "search/root_moves.h"

#include <utility>

#include "board/generate.h"
#include "board/make_move.h"
#include "board/notation.h"
#include "common/game.h"
#include "common/output.h"
#include "search/eval/evaluate.h"
#include "search/limits.h"
#include "search/quiesce.h"
#include "search/tablebase_probe.h"

namespace {

struct ScoredMove {
    Move move;
    Score score;
    bool screened_out = false;  // it gives away what the tables promise at the root
    bool decided = false;       // the tables know that it wins or loses
};

// What the tables promise at the root: a draw for the side that is ahead, which it keeps while it
// searches for more, or a win, which it keeps at its distance.
struct RootPromise {
    bool draw = false;
    Score win_bound =
        0;  // the worst value for the opponent after a move that keeps the win; 0 for none
};

RootPromise PromiseAtRoot(Colour side) {
    if (egtb_max_pieces == 0 || !MayProbe(root_block, ROOT_PLY, egtb_max_pieces)) return {};
    const auto value = ProbeTablebase(root_block, ROOT_PLY, side);
    if (!value) return {};
    return {.draw = swindle_mode && *value == draw_score[side] &&
                    root_block.position.material_for(side) > 0,
            .win_bound = *value > MATE_BOUND ? -*value - 1 : 0};
}

// After the move, with the opponent to move.
void ScreenByTablebases(ScoredMove& scored, const RootPromise& promise, Colour opponent) {
    if (!MayProbe(root_block, ROOT_PLY, egtb_max_pieces)) return;
    const auto value = ProbeTablebase(root_block, ROOT_PLY + 1, opponent);
    if (!value) return;
    const Score draw = draw_score[opponent];
    const Score bound = promise.win_bound;
    scored.decided = *value != draw;
    scored.screened_out =
        (promise.draw && *value != draw) ||
        (bound != 0 && ((bound > draw && bound > *value) || (bound < draw && bound < *value)));
}

Score QuiescenceValue(Move move, Colour side) {
    constexpr Score UNDER_PROMOTION_PENALTY = 50;
    root_block.curmv[ROOT_PLY] = move;
    const auto quiesce = side == WHITE ? QuiesceCaptures<BLACK> : QuiesceCaptures<WHITE>;
    const Score value = -quiesce(root_block, -MATE, MATE, ROOT_PLY + 1);
    return move.promote() && move.promote() != QUEEN ? value - UNDER_PROMOTION_PENALTY : value;
}

std::vector<ScoredMove> ScoreLegalMoves(Colour side, const RootPromise& promise) {
    std::array<Move, MAX_MOVES> list;
    Move* const end = GenPseudoLegalMoves(root_block, ROOT_PLY, side, list.data());
    std::vector<ScoredMove> moves;
    for (const Move move : std::span(list.data(), end)) {
        MakeMove(root_block, ROOT_PLY, move, side);
        root_block.count_node();
        if (!InCheck(root_block.position, side)) {
            ScoredMove& scored = moves.emplace_back(ScoredMove{move, 0});
            root_block.curmv[ROOT_PLY] = move;
            ScreenByTablebases(scored, promise, Opponent(side));
            if (!scored.screened_out) scored.score = QuiescenceValue(move, side);
        }
        UnmakeMove(root_block, ROOT_PLY, move, side);
    }
    return moves;
}

// Tables that disagree with each other could screen out every move; then none is.
void DropScreenedOut(std::vector<ScoredMove>& moves, Colour side) {
    if (std::ranges::all_of(moves, &ScoredMove::screened_out)) {
        for (ScoredMove& scored : moves) {
            if (std::exchange(scored.screened_out, false)) {
                MakeMove(root_block, ROOT_PLY, scored.move, side);
                scored.score = QuiescenceValue(scored.move, side);
                UnmakeMove(root_block, ROOT_PLY, scored.move, side);
            }
        }
    }
    std::erase_if(moves, [](const ScoredMove& scored) { return scored.screened_out; });
}

// Far the best, and either a recapture or the only way not to lose something.
bool IsEasy(const ScoredMove& best, const ScoredMove& second) {
    constexpr Score CLEAR_LEAD = 200;
    constexpr Score A_REAL_GAIN = 100;
    const bool recaptures = best.move.to() == last_opponent_move.to() &&
                            best.move.captured() == last_opponent_move.piece();
    return best.score > second.score + CLEAR_LEAD && (recaptures || best.score < A_REAL_GAIN);
}

void PrintScores(const std::vector<ScoredMove>& moves, Colour side) {
    PrintMasked(SHOW_ROOT_SCORES, "%d moves at root\n        move   score\n", moves.size());
    for (const ScoredMove& scored : moves) {
        PrintMasked(SHOW_ROOT_SCORES, "%12s%8d\n",
                    MoveToSan(root_block, scored.move, ROOT_PLY, side), scored.score);
    }
}

}  // namespace

Score BuildRootMoves(Colour side) {
    const RootPromise promise = PromiseAtRoot(side);
    root_tb_draw = promise.draw;
    std::vector<ScoredMove> moves = ScoreLegalMoves(side, promise);
    DropScreenedOut(moves, side);
    // Then no move leads on to a position that the tables decide, and they cannot end the search.
    root_tb_all_draw = promise.win_bound != 0 && std::ranges::none_of(moves, &ScoredMove::decided);
    std::ranges::stable_sort(moves, std::greater(), &ScoredMove::score);
    std::stable_partition(moves.begin(), moves.end(),
                          [](auto& m) { return m.move == last_pv.path[ROOT_PLY]; });
    easy_move = moves.size() > 1 && IsEasy(moves[0], moves[1]);
    if (Shown(SHOW_ROOT_SCORES)) PrintScores(moves, side);

    root_moves.clear();
    for (const ScoredMove& scored : moves) {
        root_moves.push_back({.move = scored.move, .late = !root_moves.empty()});
    }
    return moves.empty() ? 0 : moves.front().score;
}

// A move that was hard to refute is the likeliest to become best.
void OrderRootMoves() {
    constexpr NodeCount TELLING_TREE_SIZE = 1000;
    constexpr std::size_t MOST_BIG_MOVES = 16;
    std::ranges::stable_sort(root_moves.begin() + 1, root_moves.end(), std::greater(),
                             &RootMove::nodes);

    const NodeCount best_nodes = root_moves.front().nodes;
    for (std::size_t i = 0; i < root_moves.size(); ++i) {
        RootMove& root = root_moves[i];
        root = {.move = root.move, .nodes = root.nodes, .late = root.late};
        if (best_nodes <= TELLING_TREE_SIZE) continue;
        root.no_split = i < MOST_BIG_MOVES && root.nodes > best_nodes / 3;
        root.late |= i > root_moves.size() / 4;
    }
}

RootMove& RootMoveFor(Move move) {
    return *std::ranges::find(root_moves, move, &RootMove::move);
}

void MoveToFront(Move move) {
    const auto found = std::ranges::find(root_moves, move, &RootMove::move);
    std::rotate(root_moves.begin(), found, found + 1);
}

int SearchedRootMoves() {
    return static_cast<int>(std::ranges::count(root_moves, true, &RootMove::searched));
}
