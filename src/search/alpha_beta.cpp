#include "search/alpha_beta.h"

#include "search/line.h"
#include "search/poll.h"
#include "search/search_move.h"
#include "search/smp/split.h"
#include "search/tablebase_probe.h"

namespace {

// The node's value, if the entry settles it; else NO_SCORE.
Score ValueFromHashTable(SearchBlock& block, const Node& node, HashData entry) {
    if (entry.draft() < node.depth) return NO_SCORE;
    const Score value = entry.value_at(node.ply);
    if (entry.bound() == LOWER && value >= node.beta) return node.beta;
    if (entry.bound() == UPPER && value <= node.alpha) return node.alpha;
    if (entry.bound() != EXACT) return NO_SCORE;
    const LineEnd end = entry.draft() == TABLEBASE_DRAFT ? LineEnd::Tablebase : LineEnd::HashHit;
    return EndLine(block, node.ply, value, node.beta, end);
}

// Near the root, and wherever a capture or a promotion may have entered a table. The count of men
// comes first: it is all that a search without tables pays.
bool WorthProbing(const SearchBlock& block, int ply) {
    if (!MayProbe(block, ply, egtb_probe_pieces)) return false;
    const Move last = block.curmv[ply - 1];
    return ply <= iteration_depth && (ply < 3 || last.captured() || last.promote());
}

// A mate as far from here as the table says; a draw a little better for the side that is ahead,
// which may yet go wrong for the other.
template <Colour Us>
Score TablebaseScore(const SearchBlock& block, int ply, const TablebaseValue& found) {
    if (found.score > MATE_BOUND) return found.score + 1 - ply;
    if (found.score < -MATE_BOUND) return found.score + ply;
    if (!found.draw) return found.score;
    const Score ahead = block.position.material_for(Us);
    return draw_score[Us] + (ahead > 0) - (ahead < 0);
}

template <Colour Us>
std::optional<Score> ValueFromTablebases(SearchBlock& block, const Node& node) {
    ++block.statistics.egtb_probes;
    const auto found = ProbeTablebaseValue(block, node.ply, Us);
    if (!found) return std::nullopt;
    ++block.statistics.egtb_hits;
    const Score value = TablebaseScore<Us>(block, node.ply, *found);
    EndLine(block, node.ply, value, node.beta, LineEnd::Tablebase);
    block.pv[node.ply].pathl = 0;
    // The move has no meaning here; a hash move is tested before it is tried.
    StoreHashEntry(TableKey(block, Us), node.ply, TABLEBASE_DRAFT, EXACT, value,
                   block.pv[node.ply].path[node.ply]);
    return value;
}

int NullMoveDepth(const Node& node) {
    return node.depth - null_move_reduction - 1;
}

// If the best move failed to reach beta at that depth, so will a pass.
bool RulesOutNullMove(const Node& node, HashData entry) {
    return (entry.bound() == UPPER || entry.bound() == EXACT) &&
           entry.draft() >= NullMoveDepth(node) && entry.value() < node.beta;
}

// With few pieces left, passing may be the best move there is, so a null move proves little, and
// with only pawns nothing.
template <Colour Us>
bool NullMoveIsSound(const SearchBlock& block, const Node& node) {
    const int units = block.position.units(Us);
    return node.alpha == node.beta - 1 && node.depth > 1 && !block.in_check[node.ply] &&
           (units > piece_units[QUEEN] || (units > 0 && node.depth < 7));
}

template <Colour Us>
Score SearchNullMove(SearchBlock& block, const Node& node) {
    const PlyStatus& status = block.status[node.ply];
    block.position.hash_key ^= zobrist_enpassant[status.enpassant];
    PrefetchHashEntry(TableKey(block, Opponent(Us)));
    block.status[node.ply + 1] = {NO_ENPASSANT, 0, status.castle};
    block.curmv[node.ply] = NO_MOVE;
    block.in_check[node.ply + 1] = false;

    const Score value = SearchReply<Us>(block, node.alpha, node.beta, NullMoveDepth(node), node.ply,
                                        NullMove::Forbidden);
    block.position.hash_key ^= zobrist_enpassant[status.enpassant];
    return value;
}

// Extensions may make a depth that no entry can hold; it was searched at least as deep as the
// deepest that one can.
template <Colour Us>
Score Store(const SearchBlock& block, const Node& node, Bound bound, Score value, Move move) {
    StoreHashEntry(TableKey(block, Us), node.ply, std::min(node.depth, DEEPEST_DRAFT), bound, value,
                   move);
    return value;
}

template <Colour Us>
Score CutOff(SearchBlock& block, const Node& node, Score value, Move move) {
    ++block.statistics.fail_highs;
    block.statistics.fail_high_first += node.searched == 0;
    RememberKiller(block, node.ply, move);
    return Store<Us>(block, node, LOWER, value, move);
}

template <Colour Us>
Score SearchMoves(SearchBlock& block, Node node) {
    const int ply = node.ply;
    const Score alpha_at_entry = node.alpha;
    const NodeCount nodes_at_entry = block.nodes_searched;
    Move first_move = NO_MOVE;

    while (const PickedMove picked = PickMove<Us>(block, ply)) {
        const Score value = SearchMoveValue<Us>(block, node, picked);
        if (value == NO_SCORE) continue;
        if (Stopped(block)) return 0;
        if (value >= node.beta) return CutOff<Us>(block, node, value, picked.move);
        node.alpha = std::max(node.alpha, value);
        if (node.searched++ == 0) first_move = picked.move;

        if (WorthSplitting(block, ply, nodes_at_entry) && SplitSearch(block, node, Us)) {
            if (Stopped(block)) return 0;
            const SplitLinks& result = block.split;
            if (result.best_value >= node.beta)
                return CutOff<Us>(block, node, result.best_value, result.cutmove);
            node.alpha = result.best_value;
            break;
        }
    }

    if (node.searched == 0) {
        const Score value = block.in_check[ply] ? MatedAt(ply) : draw_score[Us];
        return EndWithoutMoves(block, ply, value, node.alpha, node.beta);
    }
    if (node.alpha == alpha_at_entry) return Store<Us>(block, node, UPPER, node.alpha, first_move);

    const Move best_move = block.pv[ply].path[ply];
    BackUpLine(block, ply);
    RememberKiller(block, ply, best_move);
    return Store<Us>(block, node, EXACT, node.alpha, best_move);
}

}  // namespace

template <Colour Us>
Score AlphaBetaSearch(SearchBlock& block, Score alpha, Score beta, int depth, int ply,
                      NullMove null_move) {
    if (--block.node_countdown <= 0) [[unlikely]] {
        Poll(block, ply);
        if (Stopped(block)) return 0;
    }
    if (ply >= LAST_PLY) return beta;
    if (IsRepetition(block, ply, Us)) return EndLine(block, ply, draw_score[Us], beta);

    const Node node{ply, depth, alpha, beta, 0};
    // An empty entry, for a position that has none, has no draft and no bound: it settles nothing
    // and rules nothing out.
    const HashData entry = FindHashEntry(TableKey(block, Us));
    block.hash_move[ply] = entry.move();
    if (const Score value = ValueFromHashTable(block, node, entry); value != NO_SCORE) return value;
    if (RulesOutNullMove(node, entry)) null_move = NullMove::Forbidden;
    if (WorthProbing(block, ply)) {
        if (const auto value = ValueFromTablebases<Us>(block, node)) return *value;
    }

    StartPicking(block, ply);
    if (null_move == NullMove::Allowed && NullMoveIsSound<Us>(block, node)) {
        const Score value = SearchNullMove<Us>(block, node);
        if (Stopped(block)) return 0;
        if (value >= beta) return Store<Us>(block, node, LOWER, value, NO_MOVE);
    }
    return SearchMoves<Us>(block, node);
}

template Score AlphaBetaSearch<BLACK>(SearchBlock&, Score, Score, int, int, NullMove);
template Score AlphaBetaSearch<WHITE>(SearchBlock&, Score, Score, int, int, NullMove);
