#include "search/eval/random.h"

#include <gtest/gtest.h>

#include <vector>

// Each number is the sum of those drawn 55 and 24 times before it, and the seeds make the first
// numbers the same in every run.
TEST(Random, AddsTheNumbersOfTwoLags) {
    std::vector<std::uint32_t> drawn;
    for (int i = 0; i < 400; ++i) drawn.push_back(RandomNext());
    for (std::size_t n = 55; n < drawn.size(); ++n) {
        ASSERT_EQ(drawn[n], drawn[n - 55] + drawn[n - 24]) << n;
    }
    EXPECT_NE(drawn[0], drawn[1]);
}
