/*
 * Checks that Format goes by the type of each argument, so %d and %u print 64-bit values whole and
 * %s takes a string_view without a terminator.
 */
#include "common/format.h"

#include <gtest/gtest.h>

#include <cstdint>

TEST(Format, TakesIntegersOfAnyWidthAndStringsOfAnyKind) {
    EXPECT_EQ(Format("%d %u %5d|%-3d|%03x", -5'000'000'000, UINT64_MAX, 42, 7, 171),
              "-5000000000 18446744073709551615    42|7  |0ab");
    EXPECT_EQ(Format("%s|%5s|%-5s|%c", "a", std::string("b"), std::string_view("cd", 1), 'e'),
              "a|    b|c    |e");
    EXPECT_EQ(Format("%+.2f is 100%%", 1.005), "+1.00 is 100%");
}
