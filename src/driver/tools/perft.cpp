#include "driver/tools/perft.h"

#include <cmath>
#include <span>

#include "board/generate.h"
#include "board/legality.h"
#include "board/make_move.h"
#include "common/game.h"
#include "common/output.h"
#include "platform/clock.h"

namespace {

constexpr int SPEED_TEST_PASSES = 4'000'000;

// The processor clock advances in ticks. A measurement that begins just after one is off by less.
double StartOfNextTick() {
    const double now = ReadProcessorSeconds();
    double next = now;
    while (next == now) next = ReadProcessorSeconds();
    return next;
}

// Every move is made, the last ones too, so that the count tests and times make and unmake as well.
template <Colour Us>
NodeCount PerftFrom(SearchBlock& block, int ply, int depth, Move* list) {
    Move* const end = GenQuietMoves<Us>(block, ply, GenCaptureMoves<Us>(block, ply, list));
    const bool in_check = InCheck(block.position, Us);
    NodeCount leaves = 0;
    for (const Move move : std::span(list, end)) {
        MakeMove<Us>(block, ply, move);
        if (!KingLeftInCheck<Us>(block.position, move, in_check)) {
            leaves += depth == 1 ? 1 : PerftFrom<Opponent(Us)>(block, ply + 1, depth - 1, end);
        }
        UnmakeMove<Us>(block, ply, move);
    }
    return leaves;
}

// Generates the moves of the game position over and over, and hands each to the function.
template <typename Function>
void TimeMoves(std::string_view what, Function use) {
    const double start = StartOfNextTick();
    Move* const list = root_block.move_list.data();
    NodeCount moves = 0;
    for (int pass = 0; pass < SPEED_TEST_PASSES; ++pass) {
        Move* const end = GenPseudoLegalMoves(root_block, ROOT_PLY, wtm, list);
        std::for_each(list, end, use);
        moves += end - list;
    }
    const double seconds = std::max(ReadProcessorSeconds() - start, 0.001);
    Print("%s %d moves, time=%.2f seconds\n", what, moves, seconds);
    Print("%s %d moves per second\n", what, std::llround(static_cast<double>(moves) / seconds));
}

}  // namespace

NodeCount Perft(SearchBlock& block, int depth, Colour side) {
    block.status[ROOT_PLY] = block.status[GAME_PLY];
    const auto count = side == WHITE ? PerftFrom<WHITE> : PerftFrom<BLACK>;
    return count(block, ROOT_PLY, depth, block.move_list.data());
}

void CountLeaves(const CommandLine& command) {
    if (command.size() < 2) return Print("usage:  perftest <depth>\n");
    const int depth = command.Number(1);
    if (depth < 1 || depth > LAST_PLY) return PrintMasked(SHOW_GENERAL, "usage:  perft <maxply>\n");

    const double start = StartOfNextTick();
    const NodeCount leaves = Perft(root_block, depth, wtm);
    Print("total moves=%u  time=%.2f\n", leaves, ReadProcessorSeconds() - start);
}

void MeasureMoveSpeed() {
    root_block.status[ROOT_PLY] = root_block.status[GAME_PLY];
    TimeMoves("generated", [](Move) {});
    TimeMoves("generated/made/unmade", [](Move move) {
        MakeMove(root_block, ROOT_PLY, move, wtm);
        UnmakeMove(root_block, ROOT_PLY, move, wtm);
    });
}
