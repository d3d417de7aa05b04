/*
 * Tests ByteIndex, which numbers distinct byte strings from zero in the order they are first
 * added, and ByteSet, which holds distinct byte strings, each with a fixed-size payload that
 * starts as zeros.
 */
#include "ops/ByteIndex.h"
#include "ops/ByteSet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace listora;

TEST(ByteIndex, NumbersDistinctStringsInOrderOfFirstAddition)
{
    ByteIndex index;
    EXPECT_EQ(index.find("a"), ByteIndex::npos);
    // add returns the string's number and whether it was new; a repeat gets its first number with
    // false. An embedded zero byte is part of the string, so "a\0b" differs from "a".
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
    // Every 997th number is sampled, 101 of them from 0 to 99,700, all looked up after the index
    // has grown to hold every string.
    for (int i = 0; i < 100000; i += 997)
        EXPECT_EQ(index.find("line" + std::to_string(i)), static_cast<size_t>(i));
    EXPECT_EQ(index.find(big), 100000u);
    EXPECT_EQ(index.add("line5"), std::make_pair(size_t{5}, false));
}

// Members are told apart by every byte and by their length, however long, through growth; a payload
// starts as zeros and keeps what its owner writes.
TEST(ByteSet, TellsMembersApartByEveryByteAndLength)
{
    // The 2 gives each member two payload bytes, as the reads and writes of payload[0] and
    // payload[1] show.
    ByteSet set(2);
    std::vector<std::string> members = {"", std::string(1, '\0'), std::string(2, '\0'), "a", "A"};
    // The lengths lie on each side of 128 and of 16384 and go past one MiB, so members that differ
    // only in length are told apart at those sizes.
    for (const size_t length : {127, 128, 129, 16383, 16384, (1 << 20) + 1})
        members.push_back(std::string(length, 'x'));
    for (int i = 0; i < 5000; ++i)
        members.push_back("line" + std::to_string(i));
    for (const std::string& member : members) {
        const auto [payload, isNew] = set.insertWithPayload(member);
        ASSERT_TRUE(isNew) << member.size();
        EXPECT_EQ(payload[0] | payload[1], 0);
        // Each payload is marked with a value from 1 to 100 taken from the member's length, so
        // reading it back shows the payload stayed with its member through growth.
        payload[1] = static_cast<char>(member.size() % 100 + 1);
    }
    EXPECT_EQ(set.size(), members.size());
    for (const std::string& member : members) {
        EXPECT_FALSE(set.insert(member)) << member.size();
        ASSERT_NE(set.findPayload(member), nullptr);
        EXPECT_EQ(set.findPayload(member)[1], static_cast<char>(member.size() % 100 + 1));
    }
    // Near misses: one zero byte more than any zero-byte member, a length between two members, and
    // the next line number after the last.
    EXPECT_FALSE(set.contains(std::string(3, '\0')));
    EXPECT_FALSE(set.contains(std::string(130, 'x')));
    EXPECT_FALSE(set.contains("line5000"));
}
