// Hands out a node's moves one at a time, the most promising first. They are generated in stages,
// because most nodes are refuted by their first move and never need the rest.
#pragma once

#include <span>
#include <utility>

#include "board/generate.h"
#include "board/legality.h"
#include "search/exchange.h"

struct PickedMove {
    Move move = NO_MOVE;
    Phase phase = NO_MORE_MOVES;

    explicit operator bool() const { return phase != NO_MORE_MOVES; }
};

// The most valuable victim first, and for each the least valuable attacker.
constexpr int CaptureKey(Move move) {
    return 128 * piece_values[move.captured()] - piece_values[move.piece()];
}

// The same, looked up by the six bits of the mover and the victim, which lie side by side.
inline constexpr auto capture_keys = [] {
    std::array<int, 64> keys{};
    for (std::uint32_t men = 0; men < keys.size(); ++men) {
        const Move move(men << 12);
        if (move.piece() <= KING && move.captured() <= KING) keys[men] = CaptureKey(move);
    }
    return keys;
}();

inline int FastCaptureKey(Move move) {
    return capture_keys[move.word() >> 12 & 63];
}

// Stable. The lists are so short that nothing beats insertion.
inline void SortCaptures(Move* begin, Move* end) {
    for (Move* next = begin + 1; next < end; ++next) {
        const Move move = *next;
        const int key = FastCaptureKey(move);
        Move* place = next;
        for (; place != begin && FastCaptureKey(place[-1]) < key; --place) *place = place[-1];
        *place = move;
    }
}

// By the capture key, but a move that loses material is ranked by its loss.
void SortEvasions(const Position& position, Colour side, std::span<Move> moves);

inline void StartPicking(SearchBlock& block, int ply) {
    block.next_status[ply].phase = HASH_MOVE;
    block.last[ply] = block.last[ply - 1];
}

// A capture that was handed out in its own stage has left a gap in the list.
inline PickedMove NextRemainingMove(SearchBlock& block, int ply) {
    for (Move*& next = block.next_status[ply].next; next != block.last[ply];) {
        if (const Move move = *next++) return {move, REMAINING_MOVES};
    }
    return {};
}

// The picker's state has been damaged. Says so and hands out nothing more.
PickedMove ReportBadPhase(Phase phase, bool evading);

// For a side that is not in check. The killers and a quiet hash move come up again among the
// remaining moves, where the hash table soon settles them.
template <Colour Us>
[[gnu::always_inline]] inline PickedMove SelectNextMove(SearchBlock& block, int ply) {
    NextStatus& status = block.next_status[ply];
    if (status.phase == REMAINING_MOVES) return NextRemainingMove(block, ply);

    Move* const list = block.last[ply - 1];
    const Move hash_move = block.hash_move[ply];
    const auto usable_killer = [&](Move killer) {
        return killer != hash_move && MoveIsPseudoLegal<Us>(block, ply, killer);
    };
    switch (status.phase) {
        case HASH_MOVE:
            status.phase = GENERATE_CAPTURES;
            if (MoveIsPseudoLegal<Us>(block, ply, hash_move)) return {hash_move, HASH_MOVE};
            [[fallthrough]];

        case GENERATE_CAPTURES:
            block.last[ply] = GenCaptureMoves<Us>(block, ply, list);
            if (!hash_move.is_quiet())
                block.last[ply] = std::remove(list, block.last[ply], hash_move);
            SortCaptures(list, block.last[ply]);
            status = {CAPTURE_MOVES, list};
            [[fallthrough]];

        case CAPTURE_MOVES:
            while (status.next != block.last[ply]) {
                Move& capture = *status.next++;
                if (LosesMaterial(block.position, capture, Us)) continue;  // it waits for the rest
                return {std::exchange(capture, NO_MOVE), CAPTURE_MOVES};
            }
            status.phase = KILLER_MOVE_2;
            if (usable_killer(block.killers[ply][0])) return {block.killers[ply][0], KILLER_MOVE_1};
            [[fallthrough]];

        case KILLER_MOVE_2:
            status.phase = GENERATE_QUIET_MOVES;
            if (usable_killer(block.killers[ply][1])) return {block.killers[ply][1], KILLER_MOVE_2};
            [[fallthrough]];

        case GENERATE_QUIET_MOVES:
            block.last[ply] = GenQuietMoves<Us>(block, ply, block.last[ply]);
            status = {REMAINING_MOVES, list};
            return NextRemainingMove(block, ply);

        default: return ReportBadPhase(status.phase, false);
    }
}

// For a side that is in check.
template <Colour Us>
PickedMove SelectEvasionMove(SearchBlock& block, int ply) {
    NextStatus& status = block.next_status[ply];
    const Move hash_move = block.hash_move[ply];
    if (status.phase == HASH_MOVE) {
        status.phase = GENERATE_EVASIONS;
        if (MoveIsPseudoLegal<Us>(block, ply, hash_move)) return {hash_move, HASH_MOVE};
    }
    if (status.phase == GENERATE_EVASIONS) {
        Move* const list = block.last[ply - 1];
        block.last[ply] = std::remove(list, GenEvasionMoves<Us>(block, ply, list), hash_move);
        SortEvasions(block.position, Us, {list, block.last[ply]});
        status = {REMAINING_MOVES, list};
    }
    if (status.phase != REMAINING_MOVES) [[unlikely]]
        return ReportBadPhase(status.phase, true);
    return NextRemainingMove(block, ply);
}

template <Colour Us>
[[gnu::always_inline]] inline PickedMove PickMove(SearchBlock& block, int ply) {
    return block.in_check[ply] ? SelectEvasionMove<Us>(block, ply) : SelectNextMove<Us>(block, ply);
}

// The moves of the ply's list that have not been handed out.
int MovesLeft(const SearchBlock& block, int ply);

// A quiet move that was good here is likely to be good in the neighbouring positions.
inline void RememberKiller(SearchBlock& block, int ply, Move move) {
    auto& killers = block.killers[ply];
    if (move.is_quiet() && move != killers[0]) killers = {move, killers[0]};
}
