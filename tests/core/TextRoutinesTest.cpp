/*
 * Checks the text helpers on edge cases: a missing or empty separator, a separator at either end,
 * an empty path, and NUL and control bytes around the text.
 */
#include "text/TextRoutines.h"

#include <gtest/gtest.h>

using namespace listora;

TEST(TextRoutines, CutAndTrimText)
{
    // Only the first "@" cuts, so later ones stay in the result.
    EXPECT_EQ(textAfter("a@b@c", "@"), "b@c");
    EXPECT_EQ(textAfter("abc", "@"), "abc");
    EXPECT_EQ(textAfter("abc@", "@"), "");
    // An empty separator returns the whole text, as a missing one does.
    EXPECT_EQ(textAfter("abc", ""), "abc");
    EXPECT_EQ(textBefore("name.txt", ".txt"), "name");
    EXPECT_EQ(textBefore("@x", "@"), "");
    EXPECT_EQ(textBefore("name.txt", ""), "name.txt");
    // An empty path stays empty rather than becoming "/".
    EXPECT_EQ(withTrailingSlash(""), "");
    EXPECT_EQ(withTrailingSlash("/mail/"), "/mail/");
    EXPECT_EQ(withTrailingSlash("/mail"), "/mail/");
    // The explicit length 8 keeps the leading NUL, which is trimmed along with the blank, tab, CR
    // and LF.
    EXPECT_EQ(trimmed(std::string("\0 a b\t\r\n", 8)), "a b");
}
