/*
 * Orders a checked side's replies, counts the moves a ply has yet to hand out, and ends the
 * picking when a node's phase is invalid.
 */
#include "search/picker.h"

#include "common/output.h"

void SortEvasions(const Position& position, Colour side, std::span<Move> moves) {
    std::array<int, MAX_MOVES> sort_value;
    for (std::size_t next = 0; next < moves.size(); ++next) {
        const Move move = moves[next];
        // The generator lets the king step only on squares that nobody attacks.
        const bool at_risk = move.piece() != KING && RisksMaterial(move);
        const Score exchange = at_risk ? StaticExchange(position, move, side) : 0;
        const int key = exchange < 0 ? exchange : FastCaptureKey(move);

        // Equal keys stop the shift, so such moves keep the order in which they were generated.
        std::size_t place = next;
        for (; place > 0 && sort_value[place - 1] < key; --place) {
            moves[place] = moves[place - 1];
            sort_value[place] = sort_value[place - 1];
        }
        moves[place] = move;
        sort_value[place] = key;
    }
}

int MovesLeft(const SearchBlock& block, int ply) {
    const NextStatus& status = block.next_status[ply];
    // Gaps left by captures already handed out are not counted; losing captures that were passed
    // over are, since they come up again.
    Move* const first = status.phase == REMAINING_MOVES ? status.next : block.last[ply - 1];
    return static_cast<int>(
        std::count_if(first, block.last[ply], [](Move move) { return move != NO_MOVE; }));
}

PickedMove ReportBadPhase(Phase phase, bool evading) {
    if (evading) {
        Print("oops!  next_status.phase is bad! [evasion %d]\n", phase);
    } else {
        PrintMasked(SHOW_ALWAYS, "oops!  next_status.phase is bad! [normal %d]\n", phase);
    }
    return {};
}
