// Split points. Once a node's first move has failed to refute it, all its moves will probably have
// to be searched, so idle threads are given copies of the node and take its moves one by one.
//
// While a block is a split point nobody searches in it. Its `lock` guards the move picker, the
// killers and the result. `smp_lock` guards who works where: the threads' slots and blocks, the
// links between blocks, and the raising of `stop`. The order is `smp_lock`, then a block's lock;
// `root_lock` is taken alone.
#pragma once

#include "search/smp/threads.h"

inline int smp_max_thread_group = 4;  // the most copies of a node other than the root
inline bool smp_split_at_root = true;
inline NodeCount smp_min_split_nodes = 1000;  // a smaller tree does not repay the copying

inline OwnCacheLine<std::atomic<int>> smp_idle_threads{0};

// Of the current search, under `smp_lock`.
struct alignas(CACHE_LINE) SplitStatistics {
    NodeCount smp_splits = 0;
    NodeCount smp_aborts = 0;  // cut-offs at split points
    int smp_max_blocks_used = 0;
};
inline SplitStatistics split_statistics;

inline bool HelperIsIdle() {
    return smp_idle_threads.load(std::memory_order_relaxed) > 0;
}

inline bool WorthSplitting(const SearchBlock& block, int ply, NodeCount nodes_at_entry) {
    const NextStatus& picker = block.next_status[ply];
    return block.nodes_searched - nodes_at_entry > smp_min_split_nodes && HelperIsIdle() &&
           (picker.phase != REMAINING_MOVES || picker.next != block.last[ply]);
}

// Has the node's remaining moves searched by several threads, and leaves the result in the block's
// `best_value`, `cutmove` and line. False if nobody could help; then nothing has happened.
bool SplitSearch(SearchBlock& block, const Node& node, Colour side);

void HelperThreadMain(int thread_id);
