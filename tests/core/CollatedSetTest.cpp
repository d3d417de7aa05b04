#include "ops/CollatedSet.h"

#include <gtest/gtest.h>

using namespace listora;

TEST(CollatedSet, LinesEqualUnderTheCollationAreOneMember)
{
    const struct {
        const char* first;
        const char* second;
        bool same;
    } rows[] = {
        {"Tom@Example.COM", "tom@example.com", true},
        {"tom@example.com", "tom@example.com ", false},
        {"co-op@x.test", "coop@x.test", false},
        {"o'neil@x.test", "oneil@x.test", false},
        {"", " ", false},
        {"李@例子.cn", "李@例子.CN", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.first) + " / " + row.second);
        CollatedSet set;
        EXPECT_FALSE(set.contains(row.first));
        EXPECT_TRUE(set.insert(row.first));
        EXPECT_EQ(set.contains(row.second), row.same);
        EXPECT_EQ(set.insert(row.second), !row.same);
    }
}

TEST(CollatedSet, KeepsEveryMemberAsItGrows)
{
    // Names built with += : "u" + std::to_string(...) trips a false GCC 12 warning.
    auto name = [](const char* prefix, int i) {
        std::string line = prefix;
        line += std::to_string(i);
        return line;
    };
    CollatedSet set;
    for (int i = 0; i < 20000; ++i)
        ASSERT_TRUE(set.insert(name("u", i)));
    for (int i = 0; i < 20000; ++i)
        ASSERT_TRUE(set.contains(name("U", i)));
    EXPECT_FALSE(set.contains("u20000"));
}
