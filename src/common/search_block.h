// The whole state of one search tree. The search keeps nothing about a node anywhere else, so a
// thread that is given a copy of a block can work on it alone.
#pragma once

#include <array>
#include <cstdint>

#include "common/move.h"
#include "common/position.h"
#include "common/spin_lock.h"

constexpr int GAME_PLY = 0;  // the position on the board
constexpr int ROOT_PLY = 1;  // the same position, as the root of a search
constexpr int LAST_PLY = 64;
constexpr int MAXPLY = LAST_PLY + 1;
constexpr int SCRATCH_PLY = MAXPLY;  // where legality tests and notation try their moves

template <typename T>
using ByPly = std::array<T, MAXPLY>;
template <typename T>
using ByPlyWithScratch = std::array<T, MAXPLY + 2>;

enum class LineEnd : std::uint8_t { Normal, HashHit, Tablebase };

struct PrincipalVariation {
    ByPly<Move> path;  // indexed by ply, so entry 1 is the root move
    int pathl;         // the ply of the last move
    int pathd;         // the iteration that found the line
    LineEnd pathh;

    void clear() { pathl = pathd = 0; }
};

// The stages in which a node's moves are handed out.
enum Phase : int {
    NO_MORE_MOVES,
    HASH_MOVE,
    GENERATE_CAPTURES,
    CAPTURE_MOVES,
    KILLER_MOVE_1,
    KILLER_MOVE_2,
    GENERATE_QUIET_MOVES,
    GENERATE_EVASIONS,
    REMAINING_MOVES,
};

struct NextStatus {
    Phase phase;
    Move* next;  // the first entry of the ply's list that has not been looked at
};

// A set of files, with the a-file as the lowest bit.
using FileSet = std::uint8_t;

// What the evaluation knows about a pawn structure, whatever the pieces do.
struct PawnHashEntry {
    HashKey key;
    Score score_mg;  // from White's view
    Score score_eg;
    // The defects of the shelter that a king finds on the files f-h, e, d and a-c.
    ByColour<std::uint8_t> shield_kside;
    ByColour<std::uint8_t> shield_efile;
    ByColour<std::uint8_t> shield_dfile;
    ByColour<std::uint8_t> shield_qside;
    ByColour<FileSet> pawn_files;
    ByColour<FileSet> passed;
    std::uint32_t reserved;
};
static_assert(sizeof(PawnHashEntry) == 32, "the same table whatever the size of a pointer");

struct SearchStatistics {
    NodeCount fail_highs;
    NodeCount fail_high_first;  // cut-offs by a node's first move
    NodeCount evaluations;
    NodeCount egtb_probes;
    NodeCount egtb_hits;
    NodeCount extensions_done;
    NodeCount qchecks_done;
    NodeCount reductions_done;
    NodeCount moves_pruned;
};

// A node whose moves are being searched.
struct Node {
    int ply;
    int depth;  // the plies left before the quiescence search
    Score alpha;
    Score beta;
    int searched;  // the legal moves that are done
};

constexpr int CPUS = 1024;  // the most threads that can search

struct SearchBlock;

// What ties a block into the parallel search. A block is a copy of a split point, a split point
// itself, or both; search/smp/split.h tells who may touch what.
struct SplitLinks {
    // As a copy.
    alignas(CACHE_LINE) std::atomic<bool> stop;  // a cut-off above has made this work useless
    SearchBlock* parent;
    int home;  // the thread whose memory this is

    // As a split point.
    alignas(CACHE_LINE) SpinLock lock;
    Node node;
    Colour side;
    Score best_value;
    Move cutmove;                                 // the move that has the best value
    alignas(CACHE_LINE) std::atomic<int> nprocs;  // the copies that are still being searched
    std::array<SearchBlock*, CPUS> siblings;      // those copies
};

constexpr int REPETITION_LIST_SIZE = 128;

struct alignas(CACHE_LINE) SearchBlock {
    Position position;
    int thread_id;       // of the thread that searches this block; 0 is the main thread
    int node_countdown;  // the nodes until this thread next looks up from its work
    NodeCount nodes_searched;
    SearchStatistics statistics;
    PawnHashEntry pawn_score;  // the entry that was used last

    // For each colour, the keys of the earlier positions in which it was to move: first those of
    // the game since its last irreversible move, then those on the path from the root.
    ByColour<int> rep_index;
    ByColour<std::array<HashKey, REPETITION_LIST_SIZE>> rep_list;

    ByPlyWithScratch<PlyStatus> status;
    ByPlyWithScratch<HashKey> save_hash_key;
    ByPlyWithScratch<HashKey> save_pawn_hash_key;

    ByPly<Move> curmv;  // the move being searched
    ByPly<Move> hash_move;
    ByPly<std::array<Move, 2>> killers;
    ByPly<bool> in_check;
    ByPly<NextStatus> next_status;
    ByPly<PrincipalVariation> pv;  // row p holds the best line from ply p on

    // The moves of ply p lie between last[p - 1] and last[p].
    ByPly<Move*> last;
    std::array<Move, MAXPLY * MAX_MOVES> move_list;

    SplitLinks split;

    // Only the block's own thread counts, but another may be adding the blocks up.
    void set_nodes(NodeCount nodes) {
        std::atomic_ref(nodes_searched).store(nodes, std::memory_order_relaxed);
    }
    void count_node() { set_nodes(nodes_searched + 1); }
};

// The main thread's block. It holds the game position, and every search starts in it.
inline SearchBlock root_block;
