/*
 * Searches on from the horizon until a side prefers its static score or has no capture left that
 * is worth trying. QuiesceWithChecks takes the first ply and sends a checking move to
 * QuiesceInCheck and any other to QuiesceCaptures, where the evasions lead as well. Scores and
 * windows are negated from ply to ply. A ply must set the end of its move list before it plays a
 * move, because the next ply's list starts there.
 */
#include "search/quiesce.h"

#include "search/eval/evaluate.h"
#include "search/line.h"
#include "search/picker.h"

namespace {

// The window of a node whose moves are being tried.
struct Window {
    Score alpha;
    Score beta;
    bool raised = false;

    // True for a cut-off.
    bool Offer(Score value) {
        // With a window of 10 to 50, a value of 30 raises alpha to 30, 5 changes nothing, and 60
        // is a cut-off that leaves alpha as it was.
        if (value > alpha && value < beta) {
            alpha = value;
            raised = true;
        }
        return value >= beta;
    }
};

// Without a raise the parent's line is left alone. With one, row ply of block.pv must already hold
// this node's line, written by StandPat or by the child when it returned.
Score Finish(SearchBlock& block, int ply, const Window& window) {
    if (window.raised) BackUpLine(block, ply);
    return window.alpha;
}

// A cut-off above has made the rest of this copy's work useless.
bool CopyIsStopped(const SearchBlock& block) {
    return block.split.stop.load(std::memory_order_relaxed);
}

// The side to move need not capture, so the static value is the least that it gets.
template <Colour Us>
Score StandPat(SearchBlock& block, int ply, Window& window) {
    const Score value = EvaluatePosition<Us>(block, ply, window.alpha, window.beta);
    // The row becomes a line that ends with the move before this ply, so backing it up gives the
    // parent that move and nothing more.
    if (!window.Offer(value) && window.raised) CloseLine(block, ply, ply - 1, LineEnd::Normal);
    return value;
}

template <Colour Us>
std::span<Move> SortedCaptures(SearchBlock& block, int ply) {
    Move* const list = block.last[ply - 1];
    block.last[ply] = GenCaptureMoves<Us>(block, ply, list);
    SortCaptures(list, block.last[ply]);
    return {list, block.last[ply]};
}

// Taking the last piece may be worth any loss, for the pawn ending that follows.
template <Colour Us>
bool IsHopelessCapture(const Position& position, Move move) {
    return position.units(Opponent(Us)) > piece_units[move.captured()] &&
           LosesMaterial(position, move, Us);
}

template <Colour Us>
[[gnu::always_inline]] inline void Play(SearchBlock& block, int ply, Move move) {
    block.curmv[ply] = move;
    MakeMove<Us>(block, ply, move);
    block.count_node();
}

template <Colour Us>
[[gnu::always_inline]] inline Score SearchCapturesAfter(SearchBlock& block, int ply, Move move,
                                                        const Window& window) {
    Play<Us>(block, ply, move);
    // The child sees the window from the other side: 10 to 50 becomes -50 to -10, and its -30
    // comes back as 30.
    const Score value = -QuiesceCaptures<Opponent(Us)>(block, -window.beta, -window.alpha, ply + 1);
    UnmakeMove<Us>(block, ply, move);
    return value;
}

// A side in check may not stand pat, and tries every evasion.
template <Colour Us>
Score QuiesceInCheck(SearchBlock& block, Score alpha, Score beta, int ply) {
    // The parent reads this beta as its own alpha, so the move that led here changes nothing
    // there.
    if (ply >= LAST_PLY) return beta;
    if (IsRepetition(block, ply, Us)) return EndLine(block, ply, draw_score[Us], beta);

    block.last[ply] = GenEvasionMoves<Us>(block, ply, block.last[ply - 1]);
    const std::span<Move> evasions(block.last[ply - 1], block.last[ply]);
    // An empty list counts as mate, so the generator must leave out illegal evasions.
    if (evasions.empty()) return EndWithoutMoves(block, ply, MatedAt(ply), alpha, beta);

    SortEvasions(block.position, Us, evasions);
    Window window{alpha, beta};
    for (const Move move : evasions) {
        const Score value = SearchCapturesAfter<Us>(block, ply, move, window);
        if (window.Offer(value)) return value;
        if (CopyIsStopped(block)) return 0;
    }
    return Finish(block, ply, window);
}

// Unlike the later plies, the first one tests its moves for legality and for check.
template <Colour Us>
Score SearchFirstPlyMove(SearchBlock& block, int ply, Move move, const Window& window) {
    constexpr Colour Them = Opponent(Us);
    Play<Us>(block, ply, move);
    // An illegal move comes back as alpha, which Offer ignores, but it has been made and must
    // still be unmade.
    Score value = window.alpha;
    if (!KingLeftInCheck<Us>(block.position, move, block.in_check[ply])) {
        const bool checks = GivesCheck<Us>(block.position);
        block.statistics.qchecks_done += checks;
        value = checks ? -QuiesceInCheck<Them>(block, -window.beta, -window.alpha, ply + 1)
                       : -QuiesceCaptures<Them>(block, -window.beta, -window.alpha, ply + 1);
    }
    UnmakeMove<Us>(block, ply, move);
    return value;
}

}  // namespace

template <Colour Us>
Score QuiesceWithChecks(SearchBlock& block, Score alpha, Score beta, int ply) {
    if (ply >= LAST_PLY) return beta;
    --block.node_countdown;
    if (IsRepetition(block, ply, Us)) return EndLine(block, ply, draw_score[Us], beta);

    Window window{alpha, beta};
    if (const Score value = StandPat<Us>(block, ply, window); value >= beta) return value;

    for (const Move move : SortedCaptures<Us>(block, ply)) {
        if (IsHopelessCapture<Us>(block.position, move)) continue;
        const Score value = SearchFirstPlyMove<Us>(block, ply, move, window);
        if (window.Offer(value)) return value;
        if (CopyIsStopped(block)) return 0;
    }
    // The captures have all been tried, so the checks may overwrite them from the start of the
    // ply's list.
    block.last[ply] = GenCheckingMoves<Us>(block, block.last[ply - 1]);
    for (const Move move : std::span(block.last[ply - 1], block.last[ply])) {
        if (LosesMaterial(block.position, move, Us)) continue;
        const Score value = SearchFirstPlyMove<Us>(block, ply, move, window);
        if (window.Offer(value)) return value;
        if (CopyIsStopped(block)) return 0;
    }
    return Finish(block, ply, window);
}

template <Colour Us>
Score QuiesceCaptures(SearchBlock& block, Score alpha, Score beta, int ply) {
    if (ply >= LAST_PLY) return beta;
    --block.node_countdown;

    Window window{alpha, beta};
    const Score static_value = StandPat<Us>(block, ply, window);
    if (static_value >= beta) return static_value;

    const std::span<Move> captures = SortedCaptures<Us>(block, ply);
    // Here the static value is no higher than alpha and is the more exact answer: with alpha 10
    // and a static value of -40, the parent gets 40 instead of -10.
    if (captures.empty() && !window.raised) return static_value;
    // If the king can be taken, the beta returned is the parent's alpha, so the illegal move gains
    // nothing there.
    for (const Move move : captures) {
        // Nobody has asked whether the last move was legal. This sorts first and says it was not.
        if (move.captured() == KING) return beta;
        if (IsHopelessCapture<Us>(block.position, move)) continue;
        const Score value = SearchCapturesAfter<Us>(block, ply, move, window);
        if (window.Offer(value)) return value;
        if (CopyIsStopped(block)) return 0;
    }
    return Finish(block, ply, window);
}

template Score QuiesceWithChecks<BLACK>(SearchBlock&, Score, Score, int);
template Score QuiesceWithChecks<WHITE>(SearchBlock&, Score, Score, int);
template Score QuiesceCaptures<BLACK>(SearchBlock&, Score, Score, int);
template Score QuiesceCaptures<WHITE>(SearchBlock&, Score, Score, int);
