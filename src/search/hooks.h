// The few calls that lead from the search up to the book and the driver. The driver fills them in
// at start-up; where one is missing, the search runs alone.
#pragma once

#include "common/types.h"

// Ready: the caller has filled `root_moves` itself.
enum class RootList { Build, Ready };

struct SearchHooks {
    // True if the book has a move, whose line is then in row 1 of the root block's `pv`.
    bool (*choose_book_move)(Colour side, RootList root_list) = nullptr;

    // Asked now and then on the main thread. Input is handled while all helper threads stand still,
    // so a command may change any setting. The root block is somewhere in the tree meanwhile.
    bool (*input_pending)() = nullptr;
    void (*handle_input)(int ply) = nullptr;

    // Called at the end of a search if `exit_after_search` is set.
    void (*exit_program)() = nullptr;
};

inline SearchHooks search_hooks;
