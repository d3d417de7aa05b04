/*
 * Checks LineList as a list of byte lines: how text is split at CR, LF and CR LF, how saving puts
 * CR LF after every line, and which errors loading, saving and bad indexes raise. The sort tests
 * tag equal lines and compare the result with referenceQuickSort run with compareLines, which pins
 * the order sortLines leaves among equal lines. Sorted mode is checked as a rule for adding lines,
 * and addLines is checked against adding the same lines one at a time.
 */
#include "list/LineList.h"

#include "collation/Collation.h"

#include "fakes/ReferenceQuickSort.h"
#include "fakes/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <random>

using namespace listora;
using listora::testing::readBytes;
using listora::testing::referenceQuickSort;
using listora::testing::TempDir;

namespace {

std::vector<std::string> linesOf(const LineList& list)
{
    std::vector<std::string> lines;
    for (int i = 0; i < list.lineCount(); ++i)
        lines.emplace_back(list.lineAt(i));
    return lines;
}

// Equal lines cannot be told apart by their text, so the sort tests give each line its own tag and
// read the tags back in list order to see where each line went.
std::vector<int> tags(const LineList& list)
{
    std::vector<int> tags;
    for (int i = 0; i < list.lineCount(); ++i)
        tags.push_back(list.tagAt(i));
    return tags;
}

struct SplitRow {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};

// The rows holding a NUL are built with an explicit length, since a plain literal would end at the
// NUL: the 9 bytes a, CR LF, b, NUL, c, CR LF, d give three lines. In the lf cr row the LF ends a
// and the lone CR then ends an empty line. A break at the very end adds no empty line after it.
const SplitRow kSplitRows[] = {
    {"crlf, no final break", "a\r\nb", {"a", "b"}},
    {"lone lf and lone cr", "a\nb\rc", {"a", "b", "c"}},
    {"lf lf is an empty line", "a\n\nb", {"a", "", "b"}},
    {"lf cr is two breaks", "a\n\rb", {"a", "", "b"}},
    {"final break adds no line", "a\r\n", {"a"}},
    {"empty text", "", {}},
    {"nul is a byte of its line", std::string("a\r\nb\0c\r\nd", 9), {"a", std::string("b\0c", 3), "d"}},
    {"nul first", std::string("\0a", 2), {std::string("\0a", 2)}},
    {"blanks are kept", " a \t\r\n\r\n", {" a \t", ""}},
    {"byte-order mark is part of the line", "\xEF\xBB\xBFx", {"\xEF\xBB\xBFx"}},
};

} // namespace

TEST(LineListText, SplitsAtEveryBreak)
{
    for (const SplitRow& row : kSplitRows) {
        SCOPED_TRACE(row.name);
        LineList list;
        list.setJoinedText(row.bytes);
        EXPECT_EQ(linesOf(list), row.lines);
    }
}

TEST(LineListText, SavesEveryLineWithCrLf)
{
    TempDir dir;
    LineList list;
    // The source has no final break, yet the saved text ends with CR LF: every line gets one, the
    // last line too.
    list.loadLines(dir.write("in.txt", "a\r\nb"));
    list.saveLines(dir.path("out.txt"));
    EXPECT_EQ(readBytes(dir.path("out.txt")), "a\r\nb\r\n");

    list.clearLines();
    list.saveLines(dir.path("out.txt"));
    EXPECT_EQ(readBytes(dir.path("out.txt")), "");
}

TEST(LineListText, SavesAStretchOfLines)
{
    TempDir dir;
    LineList list;
    list.setJoinedText("a\nb\nc\nd");
    // lineBytes takes a first index and a count: 1 and 2 give lines b and c, each followed by CR
    // LF.
    writeFileAtomically(dir.path("out.txt"), list.lineBytes(1, 2));
    EXPECT_EQ(readBytes(dir.path("out.txt")), "b\r\nc\r\n");
    // A first index equal to the number of lines is allowed when the count is 0 and gives no
    // bytes; 3 plus 2 runs past the four lines and throws.
    writeFileAtomically(dir.path("out.txt"), list.lineBytes(4, 0));
    EXPECT_EQ(readBytes(dir.path("out.txt")), "");
    EXPECT_THROW(list.lineBytes(3, 2), std::out_of_range);
}

TEST(LineListText, LoadAndSaveRaiseFileErrors)
{
    TempDir dir;
    LineList list;
    list.addLine("kept");
    EXPECT_THROW(list.loadLines(dir.path("missing.txt")), FileError);
    EXPECT_EQ(linesOf(list), std::vector<std::string>{"kept"});
    EXPECT_THROW(list.saveLines(dir.path("no/such/folder/out.txt")), FileError);
    EXPECT_THROW(list.saveLines("/dev/full"), FileError);
}

TEST(LineListSort, EqualLinesComeOutAsTheQuicksortLeavesThem)
{
    LineList list;
    for (const char* line : {"b", "A", "a"})
        list.addLine(line);
    list.sortLines();
    // a and A compare equal, and the quicksort leaves a first although A was added before it.
    EXPECT_EQ(linesOf(list), (std::vector<std::string>{"a", "A", "b"}));

    // Four equal keys tagged 0..3 and three keys y, x, x: the orders grouping by domain depends on.
    LineList four;
    for (int i = 0; i < 4; ++i)
        four.addTaggedLine("X.TEST", i);
    four.sortLines();
    // Four equal lines tagged 0 to 3 come out as 2, 3, 0, 1, so sortLines is not stable and its
    // result among equal lines is one fixed permutation.
    EXPECT_EQ(tags(four), (std::vector<int>{2, 3, 0, 1}));

    LineList three;
    three.addTaggedLine("Y", 0);
    three.addTaggedLine("X", 1);
    three.addTaggedLine("X", 2);
    three.sortLines();
    // Y, X, X tagged 0, 1, 2 comes out as the X tagged 2, the X tagged 1, then Y: the equal X
    // lines end up reversed.
    EXPECT_EQ(tags(three), (std::vector<int>{2, 1, 0}));
}

TEST(LineListSort, SortedModeKeepsEqualLinesAlreadyPresent)
{
    LineList list;
    for (const char* line : {"x", "X", "x"})
        list.addLine(line);
    list.setSortedMode(true);
    EXPECT_EQ(list.lineCount(), 3);
    list.setSortedMode(false);
    list.addLine("a");
    EXPECT_EQ(list.lineAt(3), "a"); // unsorted again: appended
}

TEST(LineListAdd, SortedModeDropsALineEqualToOnePresent)
{
    LineList list;
    list.setSortedMode(true);
    list.addLine("b");
    list.addLine("abc");
    // Abc equals the abc already present, so it is not added: the call returns 0, and the list
    // keeps abc with its tag 0 rather than 7.
    EXPECT_EQ(list.addTaggedLine("Abc", 7), 0);
    EXPECT_EQ(linesOf(list), (std::vector<std::string>{"abc", "b"}));
    EXPECT_EQ(list.tagAt(0), 0);
}

TEST(LineListAdd, BatchAddingGivesTheOneByOneResult)
{
    std::mt19937 random(7);
    const std::vector<std::string> words = {"a", "A", "b", "B", "a-b", "ab", "", " ", "c@x", "C@X", "z", "Z"};
    // Lines equal to plain ones in other bytes, and other non-ASCII lines: they rank through ICU, with
    // the plain lines (few of them) or beside them (many).
    const std::vector<std::string> tricky = {"\u00ADb", "a\x01",    "\x01",         "stra\u00DFe",
                                             "STRASSE", "\xD6\xD0", "\xE4\xB8\xAD", "\xFF"};
    for (int round = 0; round < 60; ++round) {
        const unsigned trickyShare[] = {0, 10, 50}; // percent
        auto pick = [&]() -> const std::string& {
            // round % 3 picks a tricky share of 0, 10 or 50 percent, so the 60 rounds are split
            // evenly among the three mixes.
            if (random() % 100 < trickyShare[round % 3])
                return tricky[random() % tricky.size()];
            return words[random() % words.size()];
        };
        std::vector<std::string> start;
        // The five starting lines are added before sorted mode is turned on, so they may hold
        // equal lines, which both lists keep.
        for (int i = 0; i < 5; ++i)
            start.push_back(pick());
        LineList oneByOne, batch;
        for (LineList* list : {&oneByOne, &batch}) {
            for (const std::string& line : start)
                list->addLine(line);
            list->setSortedMode(true);
        }
        std::vector<std::string_view> added;
        for (int i = 0; i < 20; ++i)
            added.push_back(pick());
        for (std::string_view line : added)
            oneByOne.addLine(line);
        batch.addLines(added);
        ASSERT_EQ(linesOf(oneByOne), linesOf(batch)) << "round " << round;
    }
}

TEST(LineListEdit, IndexesOutsideTheListAndSortedEditsAreErrors)
{
    LineList list;
    list.addLine("a");
    EXPECT_THROW(list.lineAt(1), std::out_of_range);
    EXPECT_THROW(list.removeAt(-1), std::out_of_range);
    list.setSortedMode(true);
    // In sorted mode a line's text may not be replaced, while its tag, which the sort order does
    // not use, may still be set.
    EXPECT_THROW(list.setLineAt(0, "b"), std::logic_error);
    list.setTagAt(0, 5);
    EXPECT_EQ(list.tagAt(0), 5);
}

TEST(LineListSort, MatchesTheProcedureOnMixedLines)
{
    std::mt19937 random(11);
    // Long shared prefixes, hyphens and apostrophes, case variants, UTF-8, GBK and undecodable bytes.
    const std::vector<std::string> parts = {
        "a",    "A", "-", "'",     "b",   "longsharedprefix.user", "@", ".com", "1", " ", "\xE4\xB8\xAD", "\xD6\xD0",
        "\xFF", "z", "Z", "co-op", "coop"};
    std::vector<std::string> lines;
    for (int n = 0; n < 3000; ++n) {
        std::string line;
        for (int k = random() % 5; k >= 0; --k)
            line += parts[random() % parts.size()];
        // About two lines in three get a digit n % 7 appended, which makes many lines repeat.
        lines.push_back(line + (random() % 3 == 0 ? "" : std::to_string(n % 7)));
    }
    LineList list;
    for (const std::string& line : lines)
        list.addLine(line);
    list.sortLines();
    // The reference sorts the same lines with compareLines as its order, and the lists must match
    // line for line, so sortLines must leave equal lines where this quicksort does.
    referenceQuickSort(lines, 0, static_cast<int>(lines.size()) - 1,
                       [](const std::string& a, const std::string& b) { return compareLines(a, b); });
    EXPECT_EQ(linesOf(list), lines);
}

// A cleaned list merged with itself, with its upper-cased copy, and with a copy whose lines carry other tags:
// the orders that make the procedure peel one line a pass, whether or not its choice among equal lines shows.
TEST(LineListSort, MatchesTheProcedureOnAListMergedWithACopy)
{
    std::vector<std::string> clean;
    for (int n = 0; n < 400; ++n)
        clean.push_back("user" + std::to_string(100000 + n * 7 % 400) + "@example.com");
    std::sort(clean.begin(), clean.end());
    const struct {
        const char* name;
        bool upperCopy;
        int copyTag;
    } copies[] = {{"itself", false, 0}, {"its upper-cased copy", true, 0}, {"itself, tagged apart", false, 1}};
    for (const auto& copy : copies) {
        SCOPED_TRACE(copy.name);
        std::vector<std::pair<std::string, int>> items;
        for (const std::string& line : clean)
            items.emplace_back(line, 0);
        for (std::string line : clean) {
            if (copy.upperCopy)
                std::transform(line.begin(), line.end(), line.begin(), [](char c) { return std::toupper(c); });
            items.emplace_back(line, copy.copyTag);
        }
        LineList sorted, unique;
        for (const auto& [line, tag] : items) {
            sorted.addTaggedLine(line, tag);
            unique.addTaggedLine(line, tag);
        }
        referenceQuickSort(items, 0, static_cast<int>(items.size()) - 1,
                           [](const auto& a, const auto& b) { return compareLines(a.first, b.first); });
        sorted.sortLines();
        unique.sortDroppingRepeats();
        for (int i = 0; i < sorted.lineCount(); ++i) {
            ASSERT_EQ(sorted.lineAt(i), items[static_cast<size_t>(i)].first) << i;
            ASSERT_EQ(sorted.tagAt(i), items[static_cast<size_t>(i)].second) << i;
        }
        // Every clean line appears twice, once as itself and once as its copy, and the two compare
        // equal, so dropping repeats leaves 400 lines.
        ASSERT_EQ(unique.lineCount(), static_cast<int>(clean.size()));
        for (int i = 0; i < unique.lineCount(); ++i) {
            // Item 2i of the reference order is the first line of the i-th equal pair, so the
            // survivor must be the line the quicksort put first, with its tag; the copy tagged
            // apart makes it visible which line survived.
            ASSERT_EQ(unique.lineAt(i), items[2 * static_cast<size_t>(i)].first) << i;
            ASSERT_EQ(unique.tagAt(i), items[2 * static_cast<size_t>(i)].second) << i;
        }
    }
}
