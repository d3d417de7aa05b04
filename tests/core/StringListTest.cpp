/*
 * Checks TStringList against fixed expectations: splitting joined text at CR, LF and NUL, writing
 * every line with CR LF, and raising TFileError on load and save. It also checks the exact order
 * in which the list's quicksort leaves equal lines. Sorted mode is tested for insertion and lookup
 * under each duplicate policy. Batch adding is compared with adding one line at a time over seeded
 * random words. Comma text and name=value access are tested in both directions, and
 * ReferenceQuickSort reruns the sort on plain strings so its order can be compared with SortLines.
 */
#include "list/StringListUnit.h"

#include "list/Collation.h"

#include "fakes/TempDir.h"

#include <gtest/gtest.h>

#include <random>

using namespace listora;
using listora::testing::ReadBytes;
using listora::testing::TempDir;

namespace {

// Copies every line through LineAt so one EXPECT_EQ compares whole lists and prints both sides
// when they differ.
std::vector<std::string> Lines(const TStringList& list)
{
    std::vector<std::string> lines;
    for (int i = 0; i < list.LineCount(); ++i)
        lines.emplace_back(list.LineAt(i));
    return lines;
}

// Same snapshot for the integer tags, which show where equal lines moved during a sort.
std::vector<int> Tags(const TStringList& list)
{
    std::vector<int> tags;
    for (int i = 0; i < list.LineCount(); ++i)
        tags.push_back(list.TagAt(i));
    return tags;
}

// One splitting case: a name for the failure trace, the raw bytes given to SetJoinedText and the
// lines expected back.
struct SplitRow {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};

// The std::string(ptr, length) rows keep their embedded NUL bytes; for "nul ends the text" the 9
// bytes give only "a" and "b", so nothing after the NUL is read. LF followed by CR counts as two
// breaks, unlike CR LF.
const SplitRow kSplitRows[] = {
    {"crlf, no final break", "a\r\nb", {"a", "b"}},
    {"lone lf and lone cr", "a\nb\rc", {"a", "b", "c"}},
    {"lf lf is an empty line", "a\n\nb", {"a", "", "b"}},
    {"lf cr is two breaks", "a\n\rb", {"a", "", "b"}},
    {"final break adds no line", "a\r\n", {"a"}},
    {"empty text", "", {}},
    {"nul ends the text", std::string("a\r\nb\0c\r\nd", 9), {"a", "b"}},
    {"nul first", std::string("\0a", 2), {}},
    {"blanks are kept", " a \t\r\n\r\n", {" a \t", ""}},
    {"byte-order mark is part of the line", "\xEF\xBB\xBFx", {"\xEF\xBB\xBFx"}},
};

} // namespace

TEST(StringListText, SplitsAtEveryBreak)
{
    for (const SplitRow& row : kSplitRows) {
        // All rows run inside one test, so the trace names the row that failed.
        SCOPED_TRACE(row.name);
        TStringList list;
        list.SetJoinedText(row.bytes);
        EXPECT_EQ(Lines(list), row.lines);
    }
}

TEST(StringListText, SavesEveryLineWithCrLf)
{
    TempDir dir;
    TStringList list;
    list.LoadLines(dir.Write("in.txt", "a\r\nb"));
    list.SaveLines(dir.Path("out.txt"));
    // The loaded text had no final break, yet the saved file ends with CR LF: every line gets one.
    EXPECT_EQ(ReadBytes(dir.Path("out.txt")), "a\r\nb\r\n");

    list.ClearLines();
    list.SaveLines(dir.Path("out.txt"));
    // An empty list writes an empty file, not a lone CR LF.
    EXPECT_EQ(ReadBytes(dir.Path("out.txt")), "");
}

TEST(StringListText, SavesAStretchOfLines)
{
    TempDir dir;
    TStringList list;
    list.SetJoinedText("a\nb\nc\nd");
    // Start 1, count 2 on a, b, c, d writes b and c; start 4 with count 0 (the end of the list)
    // writes nothing; start 3 with count 2 runs past the end and throws.
    list.SaveLineRange(dir.Path("out.txt"), 1, 2);
    EXPECT_EQ(ReadBytes(dir.Path("out.txt")), "b\r\nc\r\n");
    list.SaveLineRange(dir.Path("out.txt"), 4, 0);
    EXPECT_EQ(ReadBytes(dir.Path("out.txt")), "");
    EXPECT_THROW(list.SaveLineRange(dir.Path("out.txt"), 3, 2), std::out_of_range);
}

TEST(StringListText, LoadAndSaveRaiseFileErrors)
{
    TempDir dir;
    TStringList list;
    list.AddLine("kept");
    EXPECT_THROW(list.LoadLines(dir.Path("missing.txt")), TFileError);
    // The failed load leaves the earlier content in place.
    EXPECT_EQ(Lines(list), std::vector<std::string>{"kept"});
    EXPECT_THROW(list.SaveLines(dir.Path("no/such/folder/out.txt")), TFileError);
    // /dev/full accepts the open but fails on write, so the error must be caught when the bytes
    // are written, not only when the file is opened.
    EXPECT_THROW(list.SaveLines("/dev/full"), TFileError);
}

TEST(StringListSort, EqualLinesComeOutAsTheQuicksortLeavesThem)
{
    TStringList list;
    for (const char* line : {"b", "A", "a"})
        list.AddLine(line);
    list.SortLines();
    // "a" and "A" compare equal here; from b, A, a the first swap exchanges b and a around the
    // middle pivot A, giving a, A, b.
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"a", "A", "b"}));

    // Four equal keys tagged 0..3 and three keys y, x, x: the orders grouping by domain depends on.
    TStringList four;
    for (int i = 0; i < 4; ++i)
        four.AddTaggedLine("X.TEST", i);
    four.SortLines();
    // With every key equal, each scan stops at once and swaps; positions 0 and 3, then 1 and 2,
    // then the two halves swap again, leaving tags 2, 3, 0, 1.
    EXPECT_EQ(Tags(four), (std::vector<int>{2, 3, 0, 1}));

    TStringList three;
    three.AddTaggedLine("Y", 0);
    three.AddTaggedLine("X", 1);
    three.AddTaggedLine("X", 2);
    three.SortLines();
    // Y, X, X: the pivot is the middle X, Y swaps with the last X, and the result is tags 2, 1, 0.
    EXPECT_EQ(Tags(three), (std::vector<int>{2, 1, 0}));
}

TEST(StringListSort, SortedModeKeepsEqualLinesAlreadyPresent)
{
    TStringList list;
    for (const char* line : {"x", "X", "x"})
        list.AddLine(line);
    list.SetSortedMode(true);
    // Turning sorted mode on does not drop the case-variant duplicates already in the list.
    EXPECT_EQ(list.LineCount(), 3);
    list.SetSortedMode(false);
    list.AddLine("a");
    EXPECT_EQ(list.LineAt(3), "a"); // unsorted again: appended
}

TEST(StringListAdd, SortedModeInsertsByPolicy)
{
    TStringList ignore;
    ignore.SetSortedMode(true);
    ignore.AddLine("b");
    ignore.AddLine("abc");
    // Under the default policy "Abc" equals the existing "abc": the call returns its index 0, adds
    // nothing and leaves tag 0 in place instead of 7.
    EXPECT_EQ(ignore.AddTaggedLine("Abc", 7), 0);
    EXPECT_EQ(Lines(ignore), (std::vector<std::string>{"abc", "b"}));
    EXPECT_EQ(ignore.TagAt(0), 0);

    TStringList accept;
    accept.SetDuplicatePolicy(TDuplicatePolicy::AcceptDuplicates);
    accept.SetSortedMode(true);
    accept.AddTaggedLine("x", 1);
    accept.AddTaggedLine("X", 2);
    EXPECT_EQ(accept.AddTaggedLine("x", 3), 0);
    // Accepting duplicates, each new equal line goes in before the equal ones already present, so
    // the tags read 3, 2, 1.
    EXPECT_EQ(Tags(accept), (std::vector<int>{3, 2, 1}));
}

TEST(StringListAdd, BatchAddingGivesTheOneByOneResult)
{
    // A fixed seed makes every round repeatable when a failure is reported.
    std::mt19937 random(7);
    const std::vector<std::string> words = {"a", "A", "b", "B", "a-b", "ab", "", " ", "c@x", "C@X", "z", "Z"};
    for (auto policy : {TDuplicatePolicy::IgnoreDuplicates, TDuplicatePolicy::AcceptDuplicates}) {
        for (int round = 0; round < 50; ++round) {
            std::vector<std::string> start;
            for (int i = 0; i < 5; ++i)
                start.push_back(words[random() % words.size()]);
            TStringList oneByOne, batch;
            for (TStringList* list : {&oneByOne, &batch}) {
                list->SetDuplicatePolicy(policy);
                for (const std::string& line : start)
                    list->AddLine(line);
                // Switching sorted mode on after plain adds gives both lists the same sorted
                // start.
                list->SetSortedMode(true);
            }
            std::vector<std::string_view> added;
            for (int i = 0; i < 20; ++i)
                added.push_back(words[random() % words.size()]);
            for (std::string_view line : added)
                oneByOne.AddLine(line);
            // AddLines must match the one-by-one result exactly, including which duplicates are
            // kept and the order of equal lines.
            batch.AddLines(added);
            ASSERT_EQ(Lines(oneByOne), Lines(batch)) << "round " << round;
        }
    }
}

TEST(StringListSearch, BisectionFindsByPolicy)
{
    TStringList list;
    list.SetDuplicatePolicy(TDuplicatePolicy::AcceptDuplicates);
    for (const char* line : {"a", "b", "b", "b", "c"})
        list.AddLine(line);
    list.SetSortedMode(true);
    TLocateResult at = list.LocateSorted("B");
    EXPECT_TRUE(at.found);
    // Accepting duplicates, a match reports the lowest of the equal lines, the same place where an
    // equal line would be inserted.
    EXPECT_EQ(at.index, 1); // the lowest of the equal lines
    at = list.LocateSorted("bb");
    EXPECT_FALSE(at.found);
    // "bb" sorts after every "b" and before "c", so the not-found index is the insertion point 4.
    EXPECT_EQ(at.index, 4); // where it would be inserted

    list.SetDuplicatePolicy(TDuplicatePolicy::IgnoreDuplicates);
    at = list.LocateSorted("b");
    EXPECT_TRUE(at.found);
    // Ignoring duplicates, the search may stop at any equal line; index 2 is the middle of 0..4
    // and already equals "b".
    EXPECT_EQ(at.index, 2); // the first equal line the bisection meets
    // Lookup is case-insensitive, and a missing line gives -1.
    EXPECT_EQ(list.IndexOfLine("C"), 4);
    EXPECT_EQ(list.IndexOfLine("d"), -1);

    list.SetSortedMode(false);
    // Unsorted, IndexOfLine scans from the top, so the first of the three equal lines wins.
    EXPECT_EQ(list.IndexOfLine("B"), 1); // unsorted: the first from the top
}

TEST(StringListEdit, IndexesOutsideTheListAndSortedEditsAreErrors)
{
    TStringList list;
    list.AddLine("a");
    EXPECT_THROW(list.LineAt(1), std::out_of_range);
    // A negative index is out of range as well, not only one past the end.
    EXPECT_THROW(list.RemoveAt(-1), std::out_of_range);
    list.SetSortedMode(true);
    // Setting line text is refused in sorted mode, while setting a tag, which leaves the text
    // alone, still works.
    EXPECT_THROW(list.SetLineAt(0, "b"), std::logic_error);
    list.SetTagAt(0, 5);
    EXPECT_EQ(list.TagAt(0), 5);
}

TEST(StringListCommaText, ReadsAndWritesItems)
{
    TStringList list;
    list.SetCommaJoined("a b,c,");
    // An unquoted blank splits items as a comma does, and a trailing comma yields a final empty
    // item.
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"a", "b", "c", ""}));
    list.SetCommaJoined(R"( "x y" , "say ""hi""",  q)");
    // Quotes keep blanks inside an item, a doubled quote becomes one quote, and blanks around
    // items are skipped.
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"x y", "say \"hi\"", "q"}));
    list.SetCommaJoined("\"\"");
    EXPECT_EQ(Lines(list), std::vector<std::string>{""});
    list.SetCommaJoined("");
    // Empty text gives no items, unlike "" which gives one empty item.
    EXPECT_EQ(list.LineCount(), 0);

    TStringList out;
    out.AddLine("x y");
    out.AddLine("q");
    out.AddLine("a,b");
    out.AddLine("");
    out.AddLine("say \"hi\"");
    // Items with a blank, comma or quote are quoted; an empty item in the middle is written as
    // nothing between commas.
    EXPECT_EQ(out.CommaJoined(), R"("x y",q,"a,b",,"say ""hi""")");
    TStringList single;
    single.AddLine("");
    // A lone empty item is written as "" so it does not read back as an empty list.
    EXPECT_EQ(single.CommaJoined(), "\"\"");
    TStringList back;
    back.SetCommaJoined(out.CommaJoined());
    // Writing and reading back must give the same lines.
    EXPECT_EQ(Lines(back), Lines(out));
}

TEST(StringListNameValue, FindsNamesWithoutRegardToCase)
{
    TStringList list;
    list.AddLine("no equals here");
    list.AddLine("count=5");
    list.AddLine("path=a=b");
    EXPECT_EQ(list.ValueOf("COUNT"), "5");
    // A line splits at its first '=', so the value of "path" keeps the later '='.
    EXPECT_EQ(list.ValueOf("path"), "a=b");
    // A missing name and an empty value both read as "".
    EXPECT_EQ(list.ValueOf("missing"), "");

    list.SetValueOf("Count", "6");
    // The replaced line takes the spelling of the name given to SetValueOf.
    EXPECT_EQ(list.LineAt(1), "Count=6");
    list.SetValueOf("new", "1");
    EXPECT_EQ(list.LineAt(3), "new=1");
    list.SetValueOf("count", "");
    // An empty value removes the line: four lines before, three after.
    EXPECT_EQ(list.LineCount(), 3);
    EXPECT_EQ(list.ValueOf("count"), "");
}

namespace {

// The sort as written, comparing lines directly: the reference for the optimised one.
void ReferenceQuickSort(std::vector<std::string>& lines, int left, int right)
{
    int i;
    do {
        i = left;
        int j = right;
        // The pivot is tracked by index and compared in place rather than copied.
        int p = (left + right) / 2;
        do {
            // Both scans stop on items equal to the pivot, so equal items get swapped, which is
            // what reorders equal lines.
            while (CompareLines(lines[i], lines[p]) < 0)
                ++i;
            while (CompareLines(lines[j], lines[p]) > 0)
                --j;
            if (i <= j) {
                std::swap(lines[i], lines[j]);
                // When a swap moves the pivot item, p follows it so later comparisons still use
                // the same pivot value.
                if (p == i)
                    p = j;
                else if (p == j)
                    p = i;
                ++i;
                --j;
            }
        } while (i <= j);
        // Only the left part recurses; the right part is handled by the outer loop with left moved
        // up to i.
        if (left < j)
            ReferenceQuickSort(lines, left, j);
        left = i;
    } while (i < right);
}

} // namespace

TEST(StringListSort, MatchesTheProcedureOnMixedLines)
{
    std::mt19937 random(11);
    // Long shared prefixes, hyphens and apostrophes, case variants, UTF-8, GBK and undecodable bytes.
    const std::vector<std::string> parts = {
        "a",    "A", "-", "'",     "b",   "longsharedprefix.user", "@", ".com", "1", " ", "\xE4\xB8\xAD", "\xD6\xD0",
        "\xFF", "z", "Z", "co-op", "coop"};
    std::vector<std::string> lines;
    for (int n = 0; n < 3000; ++n) {
        std::string line;
        // k starts at 0..4 and counts down to 0, so each line gets 1 to 5 parts.
        for (int k = random() % 5; k >= 0; --k)
            line += parts[random() % parts.size()];
        // Two times in three a digit n % 7 is appended, giving many repeated and equal-comparing
        // lines.
        lines.push_back(line + (random() % 3 == 0 ? "" : std::to_string(n % 7)));
    }
    TStringList list;
    for (const std::string& line : lines)
        list.AddLine(line);
    list.SortLines();
    // Bounds are inclusive, hence size - 1; both sorts must agree item for item, including the
    // order of equal lines.
    ReferenceQuickSort(lines, 0, static_cast<int>(lines.size()) - 1);
    EXPECT_EQ(Lines(list), lines);
}
