#include "ops/ByteIndex.h"

#include <gtest/gtest.h>

#include <string>

using namespace listora;

TEST(ByteIndex, NumbersDistinctStringsInOrderOfFirstAddition)
{
    TByteIndex index;
    EXPECT_EQ(index.Find("a"), TByteIndex::npos);
    EXPECT_EQ(index.Add("a"), std::make_pair(size_t{0}, true));
    EXPECT_EQ(index.Add(""), std::make_pair(size_t{1}, true));
    EXPECT_EQ(index.Add(std::string("a\0b", 3)), std::make_pair(size_t{2}, true));
    EXPECT_EQ(index.Add("A"), std::make_pair(size_t{3}, true)); // bytes, not letters
    EXPECT_EQ(index.Add("a"), std::make_pair(size_t{0}, false));
    EXPECT_EQ(index.Find(""), 1u);
    EXPECT_EQ(index.Find("a"), 0u);
    EXPECT_EQ(index.Size(), 4u);
}

TEST(ByteIndex, KeepsEveryStringThroughGrowth)
{
    TByteIndex index;
    const std::string big(3 << 20, 'x'); // longer than a storage block
    for (int i = 0; i < 100000; ++i)
        index.Add("line" + std::to_string(i));
    index.Add(big);
    for (int i = 0; i < 100000; i += 997)
        EXPECT_EQ(index.Find("line" + std::to_string(i)), static_cast<size_t>(i));
    EXPECT_EQ(index.Find(big), 100000u);
    EXPECT_EQ(index.Add("line5"), std::make_pair(size_t{5}, false));
}
