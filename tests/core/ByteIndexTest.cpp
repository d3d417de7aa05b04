#include "ops/ByteIndex.h"

#include <gtest/gtest.h>

#include <string>

using namespace listora;

TEST(ByteIndex, NumbersDistinctStringsInOrderOfFirstAddition)
{
    ByteIndex index;
    EXPECT_EQ(index.find("a"), ByteIndex::npos);
    EXPECT_EQ(index.add("a"), std::make_pair(size_t{0}, true));
    EXPECT_EQ(index.add(""), std::make_pair(size_t{1}, true));
    EXPECT_EQ(index.add(std::string("a\0b", 3)), std::make_pair(size_t{2}, true));
    EXPECT_EQ(index.add("A"), std::make_pair(size_t{3}, true)); // bytes, not letters
    EXPECT_EQ(index.add("a"), std::make_pair(size_t{0}, false));
    EXPECT_EQ(index.find(""), 1u);
    EXPECT_EQ(index.find("a"), 0u);
    EXPECT_EQ(index.size(), 4u);
}

TEST(ByteIndex, KeepsEveryStringThroughGrowth)
{
    ByteIndex index;
    const std::string big(3 << 20, 'x'); // longer than a storage block
    for (int i = 0; i < 100000; ++i)
        index.add("line" + std::to_string(i));
    index.add(big);
    for (int i = 0; i < 100000; i += 997)
        EXPECT_EQ(index.find("line" + std::to_string(i)), static_cast<size_t>(i));
    EXPECT_EQ(index.find(big), 100000u);
    EXPECT_EQ(index.add("line5"), std::make_pair(size_t{5}, false));
}
