/*
 * Checks compareLines on a table of pairs in both directions, that collation keys compare and
 * match as their lines do, pinyin order under zh_CN, and how localeFromEnvironmentValue reduces a
 * POSIX locale value.
 */
#include "collation/Collation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace listora;

namespace {

int sign(int v)
{
    return (v > 0) - (v < 0);
}

struct OrderRow {
    const char* name;
    std::string a, b;
    int expected; // sign of CompareLines(a, b)
};

// Each row is checked both ways, so an expected 0 must hold in either order and -1 must flip to 1.
const OrderRow kOrderRows[] = {
    {"letter case is ignored", "ABC", "abc", 0},
    {"case of the domain is ignored", "Tom@Example.COM", "tom@example.com", 0},
    {"full case folding", "STRASSE", "straße", 0},
    {"empty line before a symbol", "", "!", -1},
    {"empty line before a digit", "", "0", -1},
    {"symbol before digit", "#", "1", -1},
    {"digit before letter", "9", "a", -1},
    {"not byte order: a before B", "a", "B", -1},
    {"prefix first", "abc", "abcd", -1},
    {"hyphen weighs less than a letter", "co-op", "coop", -1},
    {"hyphenated word sorts beside its plain form", "coop", "co-opx", -1},
    {"apostrophe weighs less than a letter", "dont", "don'tx", -1},
    {"GBK and UTF-8 of the same text are the same line", "\xD6\xD0", "\xE4\xB8\xAD", 0},
    {"undecodable bytes stay distinct", "a\xFF", "a\xFE", 1},
};

} // namespace

TEST(CompareLines, FollowsTheCollationRules)
{
    for (const OrderRow& row : kOrderRows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(sign(compareLines(row.a, row.b)), row.expected);
        // Swapping the arguments must negate the sign.
        EXPECT_EQ(sign(compareLines(row.b, row.a)), -row.expected);
    }
}

TEST(CompareLines, KeysCompareLikeTheirLines)
{
    const std::vector<std::string> lines = {"", "-", "a-b", "ab", "a'b", "AB", "b", "\xD6\xD0", "x@y.z", "x-@y.z"};
    for (const std::string& a : lines)
        for (const std::string& b : lines) {
            SCOPED_TRACE(a + " vs " + b);
            // compareKeys is compared with a sign, so it must itself return -1, 0 or 1; equal keys
            // must mean equal lines and the reverse.
            EXPECT_EQ(compareKeys(collationKey(a), collationKey(b)), sign(compareLines(a, b)));
            EXPECT_EQ(collationKey(a) == collationKey(b), compareLines(a, b) == 0);
        }
}

TEST(CompareLines, LatinSortsBeforeChineseWhichFollowsPinyin)
{
    // The locale is process-wide, so it is set back to en_US before the check, leaving later tests
    // under en_US.
    setCollationLocale("zh_CN");
    std::vector<std::string> lines = {"\xE4\xB8\x8A\xE6\xB5\xB7" /* 上海 */, "zz@x.cn",
                                      "\xE5\x8C\x97\xE4\xBA\xAC" /* 北京 */, "aa@x.cn"};
    std::sort(lines.begin(), lines.end(), [](auto& a, auto& b) { return compareLines(a, b) < 0; });
    setCollationLocale("en_US");
    // 北京 sorts before 上海 by pinyin, bei before shang, and both follow the Latin lines.
    EXPECT_EQ(lines,
              (std::vector<std::string>{"aa@x.cn", "zz@x.cn", "\xE5\x8C\x97\xE4\xBA\xAC", "\xE4\xB8\x8A\xE6\xB5\xB7"}));
}

TEST(CollationLocale, ComesFromThePosixValue)
{
    // The codeset after a dot and the modifier after an at sign are dropped; C, POSIX and the
    // empty value all give the empty name.
    EXPECT_EQ(localeFromEnvironmentValue("zh_CN.UTF-8"), "zh_CN");
    EXPECT_EQ(localeFromEnvironmentValue("de_DE@euro"), "de_DE");
    EXPECT_EQ(localeFromEnvironmentValue("C.UTF-8"), "");
    EXPECT_EQ(localeFromEnvironmentValue("POSIX"), "");
    EXPECT_EQ(localeFromEnvironmentValue(""), "");
}
