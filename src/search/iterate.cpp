#include "search/iterate.h"

#include "common/game.h"
#include "common/output.h"
#include "search/eval/evaluate.h"
#include "search/eval/parameters.h"
#include "search/eval/trojan.h"
#include "search/hash_table.h"
#include "search/limits.h"
#include "search/line.h"
#include "search/poll.h"
#include "search/report.h"
#include "search/root_search.h"
#include "search/smp/split.h"
#include "search/tablebase_probe.h"

namespace {

constexpr Score ASPIRATION = 40;  // the window reaches this far to each side of the last value
constexpr int WIDENINGS = 3;      // by one pawn, by two more, and then all the way

bool SearchWasStopped() {
    return abort_search || time_abort;
}

bool StoppedByInput() {
    return abort_search && !time_abort;
}

void ClearStopFlags() {
    abort_search = false;
    time_abort = false;
}

void SetWindow(Score alpha, Score beta) {
    root_alpha = root_value = alpha;
    root_beta = beta;
}

Score RootAlphaAfterFail(int fail_lows, Score alpha) {
    return fail_lows < WIDENINGS ? alpha - 100 * fail_lows : -INFINITE_SCORE;
}

Score RootBetaAfterFail(int fail_highs, Score beta) {
    return fail_highs < WIDENINGS ? beta + 100 * fail_highs : INFINITE_SCORE;
}

void BeginSearch(Colour side) {
    root_wtm = side;
    draw_score[side] = draw_score_setting;
    draw_score[Opponent(side)] = -draw_score_setting;
    ClearStopFlags();
    book_move_played = false;
    pv_change_depth = 0;
    search_begin_time = start_time = ReadClockCentis();
    CheckTrojanPattern(root_block);

    root_block.curmv[GAME_PLY] = NO_MOVE;
    root_block.last[GAME_PLY] = root_block.last[ROOT_PLY] = root_block.move_list.data();
    root_block.nodes_searched = 0;
    root_block.statistics = {};
    split_statistics = {};
}

bool TakeBookMove(Colour side, RootList root_list) {
    if (booking || !search_hooks.choose_book_move) return false;
    if (!search_hooks.choose_book_move(side, root_list)) return false;
    book_move_played = true;
    last_root_value = root_value = 0;
    root_block.pv[0] = root_block.pv[ROOT_PLY];
    if (analyze_mode) KibitzSearchResult(KIBITZ_TEXT, side, 0, 0, 0, 0, 0, kibitz_text);
    return true;
}

// What every search that gets as far as its root moves begins with, whether it has any.
void StartCounting() {
    StartReporting();
    transposition_age = (transposition_age + 1) % HASH_AGES;
    root_block.statistics = {};
    root_block.node_countdown = INT_MAX;
}

// With no move to search, the search ends here: no statistics, and nothing of a search's end.
Score MateOrStalemateAtRoot(Colour side) {
    search_end_time = ReadClockCentis();
    root_block.pv[0].clear();
    root_value = InCheck(root_block.position, side) ? MATED_NOW : draw_score[side];
    PrintMasked(SHOW_CHANGES | SHOW_VARIATION,
                "              depth   time  score   variation\n"
                "                                    (no moves)\n");
    root_block.nodes_searched = 1;
    if (!puzzling) last_root_value = root_value;
    return root_value;
}

// The best line is searched first, whatever has become of its hash entries.
void InstallLine(const PrincipalVariation& line, int ply, Colour side) {
    if (ply > line.pathl) return;
    const Move move = line.path[ply];
    if (!MoveIsLegal(root_block, ply, side, move)) {
        return PrintMasked(SHOW_ALWAYS,
                           "ERROR, not installing bogus pv info at ply=%d\n"
                           "not installing from=%d  to=%d  piece=%d\npathlen=%d\n",
                           ply, move.from(), move.to(), move.piece(), line.pathl);
    }
    StoreHashMove(TableKey(root_block, side), move);
    MakeMove(root_block, ply, move, side);
    InstallLine(line, ply + 1, Opponent(side));
    UnmakeMove(root_block, ply, move, side);
}

// Searches the root until the value lies inside the window, which is widened each time it does not.
Score SearchUntilInsideWindow(Colour side) {
    while (true) {
        const Score value = RootSearch(side);
        if (SearchWasStopped()) return value;

        RootMove& first = root_moves.front();
        if (value >= root_beta) {
            first.fail_highs = std::min(first.fail_highs + 1, WIDENINGS);
            PrintFailHigh(first.fail_highs, value);
        } else if (value <= root_alpha && first.fail_highs == 0 && first.fail_lows < WIDENINGS) {
            ++first.fail_lows;
            easy_move = false;
            PrintFailLow(first.fail_lows);
        } else {
            return value;  // a move that fails both high and low is still the best one
        }
        SetWindow(RootAlphaAfterFail(first.fail_lows, root_alpha),
                  RootBetaAfterFail(first.fail_highs, root_beta));
        first.searched = false;
        first.nodes = 0;
    }
}

// Returns false for a time too short to tell anything.
bool MeasureSpeed() {
    iteration_end_time = ReadClockCentis();
    const Centiseconds elapsed = iteration_end_time - start_time;
    if (elapsed > 10) nodes_per_second = root_block.nodes_searched * 100 / elapsed;
    return elapsed > 10;
}

Score RunIteration(Colour side) {
    InstallLine(root_block.pv[0], ROOT_PLY, side);
    if (trace_level != 0) {
        const std::string rule(34, '=');
        Print("%s\n=      search iteration %2d       =\n%s\n", rule, iteration_depth, rule);
    }
    ScheduleTimeChecks();
    const Score value = SearchUntilInsideWindow(side);
    if (value > root_alpha && value < root_beta) last_root_value = value;

    OrderRootMoves();
    PrintRootNodeCounts();
    for (RootMove& root : root_moves) root.nodes = 0;
    if (!MeasureSpeed()) nodes_per_second = ASSUMED_NODES_PER_SECOND;
    return value;
}

// What decides the game or the test is shown even below the noise level.
void PrintIteration(Score value, bool test_is_solved) {
    PrincipalVariation& line = root_block.pv[0];
    const bool decisive = test_is_solved || value > MATE_BOUND || line.pathh == LineEnd::Tablebase;
    if (line.pathl > 0 && value != MATED_NOW && (decisive || NoisePassed())) {
        PrintPrincipalVariation(root_block, KIBITZ_ITERATION, value, line, Noise::Ignore);
    }
}

// A drawn root that the side ahead is to play on for a swindle is searched as if there were no
// tables, among the moves that keep the draw.
void SetTablebaseLimit() {
    egtb_probe_pieces = egtb_max_pieces;
    if (root_tb_draw && swindle_mode && !puzzling) {
        egtb_probe_pieces = 0;
        if (egtb_max_pieces > 0) PrintMasked(SHOW_GENERAL, "Drawn at root, trying for swindle.\n");
    }
}

// The root moves keep what the tables promise, so a few iterations are enough to order them. This
// asks only whether a table holds the root, so a castling right does not keep the search going.
bool TablebasesKnowTheRoot(Colour side) {
    return iteration_depth > 3 && egtb_probe_pieces != 0 && !root_tb_all_draw &&
           root_block.position.TotalAllPieces <= egtb_max_pieces &&
           ProbeTablebase(root_block, ROOT_PLY, side).has_value();
}

bool SearchedEnough(Score value, Colour side) {
    // A mate must be nearer than the last one, or the engine could announce it for ever.
    const bool mate_is_proven =
        iteration_depth > 3 && value >= MATE - 1 - iteration_depth && value > previous_search_value;
    return mate_is_proven || iteration_depth == MAX_ITERATIONS ||
           (search_depth_limit > 0 && iteration_depth >= search_depth_limit) ||
           (search_node_limit > 0 && root_block.nodes_searched >= search_node_limit) ||
           (thinking && ElapsedTime() >= search_time_limit) || TablebasesKnowTheRoot(side);
}

// What is left of the last search's line spares this one the iterations that it has been through.
void Deepen(Colour side) {
    iteration_depth = last_pv.pathd > 1 ? std::min(last_pv.pathd + 1, MAX_ITERATIONS) : 1;
    PrintMasked(SHOW_CHANGES | SHOW_VARIATION,
                "              depth   time  score   variation (%d)\n", iteration_depth);
    if (iteration_depth == 1) {
        SetWindow(-INFINITE_SCORE, INFINITE_SCORE);
    } else {
        SetWindow(last_value - ASPIRATION, last_value + ASPIRATION);
    }
    StartHelperThreads();

    for (int solved_iterations = 0;; ++iteration_depth) {
        const Score value = RunIteration(side);
        if (SearchWasStopped()) return;

        const bool solved = !test_solutions.empty() && SolvesTest(root_block.pv[0].path[ROOT_PLY]);
        solved_iterations = solved ? solved_iterations + 1 : 0;
        const bool test_is_solved = solved_iterations >= test_exit_count;
        PrintIteration(value, test_is_solved);
        if (test_is_solved || SearchedEnough(value, side)) return;
        SetWindow(value - ASPIRATION, value + ASPIRATION);
    }
}

bool IsRootMove(Move move) {
    return std::ranges::count(root_moves, move, &RootMove::move) != 0;
}

// The ply of the last move of the line that can still be played after those before it.
int LastPlayablePly(const PrincipalVariation& line, int ply, Colour side) {
    const Move move = line.path[ply];
    if (ply > line.pathl || !MoveIsLegal(root_block, ply, side, move)) return ply - 1;
    MakeMove(root_block, ply, move, side);
    const int last = LastPlayablePly(line, ply + 1, Opponent(side));
    UnmakeMove(root_block, ply, move, side);
    return last;
}

// However early the search was stopped, it answers with a move that it was allowed to play. What
// is left of an earlier line is cut where it stops fitting the position, so that the reply it
// expects is one that can be made.
void EnsureMove(Colour side, Score estimate) {
    PrincipalVariation& line = root_block.pv[0];
    const Move move = line.pathl > 0 ? line.path[ROOT_PLY] : NO_MOVE;
    if (search_only_move ? move == search_only_move : IsRootMove(move)) {
        line.pathl = LastPlayablePly(line, ROOT_PLY, side);
        return;
    }
    line = {.path = {NO_MOVE, root_moves.front().move},
            .pathl = ROOT_PLY,
            .pathd = 0,
            .pathh = LineEnd::Normal};
    last_root_value = std::clamp(estimate, -MATE_BOUND + 1, MATE_BOUND - 1);
}

// How long the search took and what it did.
void SummariseSearch() {
    MeasureSpeed();
    if (!StoppedByInput() && !puzzling) PrintStatistics();
}

Score SearchRoot(Colour side, TimeType time_type, Score estimate) {
    if (IsRootMove(search_only_move)) {
        MoveToFront(search_only_move);
    } else {
        search_only_move = NO_MOVE;
    }

    root_block.pv[0] = last_pv;
    root_block.pv[ROOT_PLY] = {};
    // Input may have ended the search while the book was making up its mind.
    if (!StoppedByInput()) {
        ClearStopFlags();
        StartCounting();
        AllocateMoveTime(root_block.position, time_type);
        Deepen(side);
    }
    EnsureMove(side, estimate);
    SummariseSearch();
    return last_root_value;
}

void EndSearch() {
    if (smp_nice && !ponder && SearchThreads() > 1) {
        PrintMasked(SHOW_GENERAL, "terminating SMP processes.\n");
        EndHelperThreads(1, false);
    }
    search_end_time = ReadClockCentis();
    search_only_move = NO_MOVE;
    if (exit_after_search && search_hooks.exit_program) search_hooks.exit_program();
}

}  // namespace

Score IterativeDeepening(Colour side, TimeType time_type, RootList root_list) {
    BeginSearch(side);
    Score value = 0;
    if (TakeBookMove(side, root_list)) {
        SummariseSearch();
    } else {
        // A caller that lists the root moves itself has had them screened, and the root's
        // tablebase verdict with them.
        const Score estimate = root_list == RootList::Build ? BuildRootMoves(side) : 0;
        SetTablebaseLimit();
        if (root_moves.empty()) {
            StartCounting();
            return MateOrStalemateAtRoot(side);
        }
        value = SearchRoot(side, time_type, estimate);
    }
    EndSearch();
    return value;
}

void CheckTrojanPattern(const SearchBlock& block) {
    static bool trojan_check_previous = false;
    trojan_check = HasTrojanPattern(block.position);
    if (std::exchange(trojan_check_previous, trojan_check) != trojan_check) {
        if (trojan_check) PrintMasked(SHOW_GENERAL, "              trojan check enabled\n");
        PrintMasked(SHOW_GENERAL, "              clearing hash tables\n");
        ForgetHashScores();
    }
    // From here on the evaluation fades with a count that the key does not hold.
    if (block.status[GAME_PLY].reversible > 80 && search_time_limit > 100) {
        ForgetHashScores();
        PrintMasked(SHOW_GENERAL, "              clearing hash tables (50 moves fix)\n");
    }
}
