/*
 * Checks that padLeft prepends the fill once per missing character, never truncating.
 */
#include "ops/DomainCounts.h"

#include <gtest/gtest.h>

using namespace listora;

TEST(PadLeft, FillsToTheWidth)
{
    EXPECT_EQ(padLeft("3", "0", 8), "00000003");
    EXPECT_EQ(padLeft("123456789", "0", 8), "123456789");
    EXPECT_EQ(padLeft("", "ab", 2), "abab");
}
