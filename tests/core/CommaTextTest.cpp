#include "lang/CommaText.h"

#include <gtest/gtest.h>

using namespace listora;

namespace {

using Items = std::vector<std::string>;

struct SplitRow {
    const char* text;
    Items items;
};

const SplitRow kSplitRows[] = {
    {"a b,c,", {"a", "b", "c", ""}}, // a blank ends an item too; a comma at the end adds an empty one
    {R"( "x y" , "say ""hi""",  q)", {"x y", "say \"hi\"", "q"}},
    {"\"\"", {""}},
    {"", {}},
    {"\"open", {"open"}}, // an unclosed quote runs to the end
};

} // namespace

TEST(CommaText, SplitsItems)
{
    for (const SplitRow& row : kSplitRows)
        EXPECT_EQ(commaSplit(row.text), row.items) << row.text;
    EXPECT_EQ(commaSplit(std::string("a,b\0c", 5)), (Items{"a", "b"})); // the text ends at a NUL byte
}

TEST(CommaText, JoinsItemsSoThatTheyReadBack)
{
    const Items items = {"x y", "q", "a,b", "", "say \"hi\""};
    EXPECT_EQ(commaJoined(items), R"("x y",q,"a,b",,"say ""hi""")");
    EXPECT_EQ(commaSplit(commaJoined(items)), items);
    EXPECT_EQ(commaJoined(Items{""}), "\"\""); // not the empty text, which reads as no item
    EXPECT_EQ(commaSplit(commaJoined(Items{""})), Items{""});
}
