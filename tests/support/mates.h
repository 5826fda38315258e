// Forced mates, with the number of moves that they take.
#pragma once

#include <string_view>

struct KnownMate {
    std::string_view fen;
    int moves;
};

inline constexpr KnownMate known_mates[] = {
    {"6k1/5ppp/8/8/8/8/8/R3K3 w", 1},
    {"kbK5/pp6/1P6/8/8/8/8/R7 w", 2},  // by zugzwang
    {"r2qkb1r/pp2nppp/3p4/2pNN1B1/2BnP3/3P4/PPP2PPP/R2bK2R w KQkq", 2},
    {"r1b1kb1r/pppp1ppp/5q2/4n3/3KP3/2N3PN/PPP4P/R1BQ1B1R b kq", 3},
    {"r6k/6pp/8/6N1/2Q5/8/6PP/7K w", 4},
};
