#include "search/eval/random.h"

#include "board/keys.h"

namespace {

// Each number is the sum of those that came 55 and 24 steps before it.
constexpr int LONG_LAG = 55;
constexpr int SHORT_LAG = 24;

constexpr auto random_seed_table = [] {
    std::array<std::uint32_t, LONG_LAG> seeds{};
    for (int i = 0; i < LONG_LAG; ++i) seeds[i] = static_cast<std::uint32_t>(ZobristKey(3000 + i));
    seeds[0] |= 1;  // the full period needs an odd one
    return seeds;
}();

thread_local auto random_state = random_seed_table;
thread_local int random_lag_k = LONG_LAG - 1;
thread_local int random_lag_j = SHORT_LAG - 1;

}  // namespace

std::uint32_t RandomNext() {
    const std::uint32_t sum = random_state[random_lag_k] += random_state[random_lag_j];
    random_lag_k = (random_lag_k + LONG_LAG - 1) % LONG_LAG;
    random_lag_j = (random_lag_j + LONG_LAG - 1) % LONG_LAG;
    return sum;
}
