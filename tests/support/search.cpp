/*
 * Runs the engine's own search from a FEN: PrepareSearch must come first, then SearchToDepth
 * returns the value and first move of the line.
 */
#include "support/search.h"

#include "board/notation.h"
#include "common/output.h"
#include "search/eval/evaluate.h"
#include "search/hash_table.h"
#include "search/iterate.h"
#include "search/limits.h"
#include "support/positions.h"

void PrepareSearch(std::string_view fen) {
    if (!trans_ref) {
        InitEvaluation();
        ResizeHashTable(hash_table_size);
    }
    display_options = 0;
    search_time_fixed = 1'000'000;
    SetUpPosition(fen);
    // Entries of an earlier search could otherwise change the result.
    ClearHashTables();
}

SearchResult SearchToDepth(int depth) {
    search_depth_limit = depth;
    const Score value = IterativeDeepening(wtm);
    const PrincipalVariation& line = root_block.pv[0];
    return {value, line.pathl ? MoveToSan(root_block, line.path[ROOT_PLY], GAME_PLY, wtm) : ""};
}
