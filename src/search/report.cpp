/*
 * Turns the state of a running search into text for the console and the log, and passes best
 * lines, finished iterations and fail highs on to KibitzSearchResult. Progress and window changes
 * wait until TotalNodes exceeds noise_level, and so do variations unless the caller asks
 * otherwise. PrintProgressLine stores the texts of the current root move, which RepeatProgressLine
 * can then print again from inside the tree. Variations and fail highs show the time in
 * iteration_end_time, a shared stamp that PrintProgressLine refreshes and they do not.
 */
#include "search/report.h"

#include "board/legality.h"
#include "board/notation.h"
#include "common/formatters.h"
#include "common/game.h"
#include "common/output.h"
#include "search/hash_table.h"
#include "search/picker.h"
#include "search/smp/split.h"
#include "search/time.h"

namespace {

constexpr Centiseconds PROGRESS_INTERVAL = 1500;

// StartReporting resets this; a value left by a long search would keep the next one quiet for too
// long.
Centiseconds next_progress_time = 0;
std::string root_progress_text;  // "3/20"
std::string root_move_text;

// "23. ... ", if move numbers are shown.
std::string MoveNumberPrefix() {
    if (!Shown(SHOW_MOVE_NUMBERS)) return "";
    return Format("%d. %s", move_number, root_wtm == BLACK ? "... " : "");
}

// The hash move, unless the line has had it already and would go round in circles.
Move Continuation(SearchBlock& block, const PrincipalVariation& line, int ply, Colour side) {
    const auto entry = ProbeHashTable(TableKey(block, side));
    if (!entry || !MoveIsLegal(block, ply, side, entry->move())) return NO_MOVE;
    const bool repeats = std::count(&line.path[ROOT_PLY], &line.path[ply], entry->move()) != 0;
    return repeats ? NO_MOVE : entry->move();
}

// The moves from this ply on, each behind a blank.
std::string MovesText(SearchBlock& block, PrincipalVariation& line, int ply, Colour side,
                      int number) {
    // Past its end, only a line that stopped at a hash hit goes on. Each move found is written
    // into the caller's line and pathl moves with it, so the line itself stays longer after
    // printing.
    if (ply > line.pathl) {
        if (line.pathh != LineEnd::HashHit || ply > LAST_PLY) return "";
        line.path[ply] = Continuation(block, line, ply, side);
        if (!line.path[ply]) return "";
        line.pathl = ply;
    }
    const Move move = line.path[ply];
    std::string text = " ";
    // The root's number comes from MoveNumberPrefix. The number goes up after Black's move: with
    // Black to move at 23, White's reply gets 24.
    if (side == WHITE && ply > ROOT_PLY && Shown(SHOW_MOVE_NUMBERS)) text += Format("%d. ", number);
    text += MoveToSan(block, move, ply, side);
    MakeMove(block, ply, move, side);
    text += MovesText(block, line, ply + 1, Opponent(side), number + (side == BLACK));
    UnmakeMove(block, ply, move, side);
    return text;
}

std::string VariationText(SearchBlock& block, PrincipalVariation& line) {
    std::string text = " " + MoveNumberPrefix();
    // MovesText puts a blank before each move, so the last one here is dropped. With or without a
    // number, the text then starts with a single blank, which PrintPrincipalVariation cuts off for
    // the console.
    text.pop_back();
    text += MovesText(block, line, ROOT_PLY, root_wtm, move_number);
    if (line.pathh == LineEnd::HashHit) text += " <HT>";
    if (line.pathh == LineEnd::Tablebase) text += " <EGTB>         ";
    return text;
}

// Breaks a variation at blanks, so that it stays in its column.
std::string Wrapped(std::string_view text) {
    constexpr int COLUMN = 36;
    constexpr int LONGEST_WORD = 10;
    // With 80 columns the width is 34, and the cut is made at the first blank from there on, which
    // leaves room for a word of ten. At 46 columns or fewer the width is 0, and every blank
    // becomes a break.
    const std::size_t width = std::max(line_length, COLUMN + LONGEST_WORD) - COLUMN - LONGEST_WORD;
    std::string lines;
    for (auto cut = text.find(' ', width); cut != text.npos; cut = text.find(' ', width)) {
        lines.append(text.substr(0, cut)).append("\n").append(COLUMN, ' ');
        text.remove_prefix(cut + 1);
    }
    return lines.append(text);
}

std::string FirstMoveText() {
    return MoveToSan(root_block, root_moves.front().move, ROOT_PLY, root_wtm);
}

// The sign is from White's view, and the figure is the pawns by which the window has grown.
void PrintWidening(OutputClass output, Centiseconds time, bool good_for_white, int level,
                   char mark) {
    // The level must be 1 to 3, as it picks a character of the string: 1, 3 or M.
    PrintMasked(output, "               %2i   %s     %c%c   %s%s%c                    \n",
                iteration_depth, FormatClock(time), good_for_white ? '+' : '-', "13M"[level - 1],
                MoveNumberPrefix(), FirstMoveText(), mark);
}

bool ProgressIsShown() {
    return Shown(SHOW_PROGRESS) && NoisePassed();
}

void PrintProgress(Centiseconds elapsed) {
    // The carriage return lets the next output overwrite this line, and the blanks before it wipe
    // out the rest of a longer one.
    Print("               %2i   %s%7s%c  %s%-8s(%snps)             \r", iteration_depth,
          FormatClock(elapsed), root_progress_text, pondering ? '?' : '*', MoveNumberPrefix(),
          root_move_text, FormatCount(nodes_per_second));
}

std::string PlyProgress(const SearchBlock& block, int ply) {
    // The total covers what has been generated so far, so it can grow when a later stage adds the
    // quiet moves.
    return Format("%d:%d/%d  %s", ply, MovesLeft(block, ply), block.last[ply] - block.last[ply - 1],
                  ply % 8 == 0 ? "\n" : "");
}

// A list that a ply has not begun yet still has the bounds of another node.
bool HasList(const SearchBlock& block, int ply) {
    const NextStatus& status = block.next_status[ply];
    const Move* const begin = block.last[ply - 1];
    return begin && block.last[ply] >= begin &&
           (status.phase != REMAINING_MOVES ||
            (status.next >= begin && status.next <= block.last[ply]));
}

}  // namespace

void StartReporting() {
    next_progress_time = PROGRESS_INTERVAL;
}

bool NoisePassed() {
    return TotalNodes() > noise_level;
}

void PrintPrincipalVariation(SearchBlock& block, KibitzType kind, Score value,
                             PrincipalVariation& line, Noise noise) {
    // The text is stored before the noise test, so kibitz_text is current even when nothing is
    // printed.
    kibitz_text = VariationText(block, line);
    if (noise == Noise::Respect && !NoisePassed()) return;

    std::string text = kibitz_text.substr(1);
    const auto waiting = std::ranges::count_if(
        root_moves, [](auto& root) { return root.no_split && !root.searched; });
    if (smp_max_threads > 1 && waiting > 1) text += Format(" (s=%d)", waiting);

    const bool finished = kind == KIBITZ_ITERATION;
    const Centiseconds time = iteration_end_time - start_time;
    PrintMasked(finished ? SHOW_VARIATION : SHOW_CHANGES, "               %2i%s %s%s   %s\n",
                iteration_depth, finished ? "->" : "  ", FormatClock(time),
                FormatScoreWide(value, root_wtm), Wrapped(text));
    KibitzSearchResult(kind, root_wtm, iteration_depth, time, value, TotalNodes(),
                       block.statistics.egtb_hits, kibitz_text);
}

void PrintFailHigh(int level, Score value) {
    if (!NoisePassed()) return;
    const Centiseconds time = iteration_end_time - start_time;
    PrintWidening(SHOW_CHANGES, time, root_wtm == WHITE, level, '!');
    kibitz_text = Format(" %s%s!", MoveNumberPrefix(), FirstMoveText());
    KibitzSearchResult(KIBITZ_RESEARCH, root_wtm, iteration_depth, time, value, TotalNodes(),
                       root_block.statistics.egtb_hits, kibitz_text);
}

void PrintFailLow(int level) {
    if (NoisePassed()) PrintWidening(SHOW_VARIATION, ElapsedTime(), root_wtm == BLACK, level, '?');
}

void PrintProgressLine(SearchBlock& block, const RootMove& root) {
    if (!Shown(SHOW_PROGRESS)) return;
    // The number is worked out from the address, so root must be an element of root_moves and not
    // a copy. Both texts are stored before the noise test, so that a later repeat shows the right
    // move.
    root_progress_text = Format("%d/%d", &root - root_moves.data() + 1, root_moves.size());
    root_move_text = MoveToSan(block, root.move, ROOT_PLY, root_wtm);
    if (!NoisePassed()) return;

    iteration_end_time = ReadClockCentis();
    const Centiseconds elapsed = iteration_end_time - start_time;
    // 300,000 nodes in 150 centiseconds make 200,000 a second. The lower bound of 1 avoids a
    // division by zero.
    nodes_per_second = TotalNodes() * 100 / std::max<Centiseconds>(elapsed, 1);
    PrintProgress(elapsed);
}

void RepeatProgressLine(Centiseconds elapsed) {
    if (elapsed <= next_progress_time || !ProgressIsShown()) return;
    // The next time is a whole multiple of the interval: after a print at 3200 it is 4500, so
    // missed intervals are not made up for.
    next_progress_time = (elapsed / PROGRESS_INTERVAL + 1) * PROGRESS_INTERVAL;
    PrintProgress(elapsed);
}

void PrintRootNodeCounts() {
    if (!Shown(SHOW_NODE_COUNTS)) return;
    PrintMasked(SHOW_GENERAL, "       move       nodes      hi/low   reduce\n");
    NodeCount total = 0;
    for (const RootMove& root : root_moves) {
        PrintMasked(SHOW_GENERAL, " %10s  %10u       %d   %d     %d\n",
                    MoveToSan(root_block, root.move, ROOT_PLY, root_wtm), root.nodes,
                    root.fail_highs > 0, root.fail_lows > 0, root.late);
        total += root.nodes;
    }
    PrintMasked(SHOW_NODE_COUNTS, "      total  %10u\n", total);
}

void PrintStatistics() {
    const SearchStatistics& counts = root_block.statistics;
    const std::string time = FormatClockShort(iteration_end_time - start_time);
    const Score pawn = signed_piece_value[PAWN][WHITE];
    // Both fail-high counts get one added, so a search without any shows 100% and does not divide
    // by zero; 89 first among 99 gives 90%.
    PrintMasked(SHOW_STATISTICS, "              time=%s  mat=%d  n=%u  fh=%u%%  nps=%s\n", time,
                pawn != 0 ? root_block.position.material / pawn : 0, root_block.nodes_searched,
                100 * (counts.fail_high_first + 1) / (counts.fail_highs + 1),
                FormatCount(nodes_per_second));
    PrintMasked(SHOW_MORE_STATISTICS,
                "              extensions=%s qchecks=%s reduced=%s pruned=%s\n",
                FormatCount(counts.extensions_done), FormatCount(counts.qchecks_done),
                FormatCount(counts.reductions_done), FormatCount(counts.moves_pruned));
    PrintMasked(SHOW_MORE_STATISTICS,
                "              predicted=%d  evals=%s  50move=%d  EGTBprobes=%s  hits=%s\n",
                predicted_count, FormatCount(std::max<NodeCount>(counts.evaluations, 1)),
                root_block.status[GAME_PLY].reversible, FormatCount(counts.egtb_probes),
                FormatCount(counts.egtb_hits));
    PrintMasked(SHOW_MORE_STATISTICS,
                "              SMP->  splits=%d  aborts=%d  data=%d/%d  elap=%s\n",
                split_statistics.smp_splits, split_statistics.smp_aborts,
                split_statistics.smp_max_blocks_used, CPUS * BLOCKS_PER_THREAD, time);
}

void DisplaySearchTree(int last_ply) {
    const SplitLinks& split = root_block.split;
    const std::span copies = std::span(split.siblings).first(split.nprocs);
    // During a split the root block's own path ends at the split node, and each copy goes on one
    // ply below it.
    if (!copies.empty()) last_ply = split.node.ply;

    std::string text =
        Format("1:%d/%d  ", std::ssize(root_moves) - SearchedRootMoves(), root_moves.size());
    for (int ply = ROOT_PLY + 1; ply <= last_ply && HasList(root_block, ply); ++ply) {
        text += PlyProgress(root_block, ply);
    }
    Print("%s\n", text);

    // The thread's tag is six characters wide, so under a tree of one line a copy's figures start
    // where the tree's text ends.
    const std::string indent(std::max<std::size_t>(text.size(), 6) - 6, ' ');
    for (const SearchBlock* copy : copies) {
        const int ply = last_ply + 1;
        Print("%s[p%2d] %s\n", indent, copy->thread_id,
              HasList(*copy, ply) ? PlyProgress(*copy, ply) : "");
    }
}
