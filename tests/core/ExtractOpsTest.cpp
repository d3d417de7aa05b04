/*
 * Runs named operations through OpRun, which takes one list of lines per source, runs the
 * operation and returns the output file's lines; its flags choose append mode and counts, and
 * op.dir lets a test seed out.txt first. Each test checks the lines and op.result.message. As the
 * rows show, report is given the output line count and then the source line count, e.g. report(7,
 * 15) when 7 of 15 lines are kept.
 */
#include "ops/Operations.h"

#include "collation/Collation.h"
#include "ops/AddressParts.h"

#include "fakes/OpRun.h"
#include "fakes/Reports.h"
#include "fakes/Runs.h"
#include "fakes/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

using namespace listora;
using listora::testing::fileNames;
using listora::testing::OpRun;
using listora::testing::readBytes;
using listora::testing::readLines;
using listora::testing::report;
using listora::testing::requestFor;
using listora::testing::runNamed;
using listora::testing::TempDir;

namespace {

using Lines = std::vector<std::string>;

// The message extract-from-text gives, with the number of addresses found in brackets.
std::string foundReport(int found)
{
    return "整理完成！得到地址总数为[" + std::to_string(found) + "]个。";
}

// Named flags for OpRun's append and counts arguments; !kAppend passes false.
constexpr bool kAppend = true, kWithCounts = true;

// Three lines share example.com in differing case and one is blank, so five lines give two
// domains.
const Lines kDomainSources = {"tom@Example.com", "ann@example.com", "bob@test.example", "", "joe@EXAMPLE.COM"};

} // namespace

TEST(ExtractFromText, WritesEachAddressOnceAcrossFilesAndReportsTheCount)
{
    OpRun op({{"Write to Tom@Example.com or (ann@example.org).", "Nothing here", "tom@example.com"},
              {"<b>ann@example.org</b> new@example.net"}});
    EXPECT_EQ(op.run("extract-from-text"), (Lines{"Tom@Example.com", "ann@example.org", "new@example.net"}));
    EXPECT_EQ(op.result.message, foundReport(3));
}

TEST(ExtractFromText, WithNothingFoundWritesAnEmptyFile)
{
    OpRun op({Lines{"no addresses", "@home: tom@example.com"}});
    // An existing out.txt is replaced, not kept.
    op.dir.write("out.txt", "old\r\n");
    op.run("extract-from-text");
    EXPECT_EQ(readBytes(op.out()), "");
    EXPECT_EQ(op.result.message, foundReport(0));
}

TEST(StripIllegalChars, CleansEveryLineInPlace)
{
    // Rows cover a blank line, non-ASCII bytes with spaces that clean to an empty line, a space
    // inside, a colon and semicolon, and leading and trailing hyphens; the repeated last line is
    // cleaned too, as no line is dropped.
    OpRun op({{"", "  \xD3\xCA\xCF\xE4 ", "Tom Smith@example.com", "mail:tom@example.com;", "---x@example.com--",
               "Tom Smith@example.com"}});
    EXPECT_EQ(op.run("strip-illegal-chars"),
              (Lines{"", "", "TomSmith@example.com", "mailtom@example.com", "x@example.com", "TomSmith@example.com"}));
    EXPECT_EQ(op.result.message, report(6, 6));
}

TEST(DropInvalidAddresses, KeepsPlainLinesUnchangedAndInOrder)
{
    OpRun op({{"", "  ", " tom@example.com\t", "tom @example.com", "Plain", "a@b@example.com", "tom+x@example.com",
               "\xD3\xCA@example.com", "a..b@example.com", "a--b@example.com", ".a@example.com", "a@example.com_", "-",
               "TOM@EXAMPLE.COM", "Plain"}});
    // Blank lines, lines without an at sign, surrounding whitespace and a second at sign are kept
    // as they are; a space inside, a plus, a non-ASCII byte, a doubled dot or hyphen, a leading
    // dot, a trailing underscore or a lone hyphen drops the line.
    EXPECT_EQ(op.run("drop-invalid-addresses"),
              (Lines{"", "  ", " tom@example.com\t", "Plain", "a@b@example.com", "TOM@EXAMPLE.COM", "Plain"}));
    EXPECT_EQ(op.result.message, report(7, 15));
}

TEST(DropInvalidAddresses, DroppingEveryLineWritesAnEmptyFile)
{
    OpRun op({Lines{"bad address", "-"}});
    op.run("drop-invalid-addresses");
    EXPECT_EQ(readBytes(op.out()), "");
    EXPECT_EQ(op.result.message, report(0, 2));
}

// Lines cover case variants of one name, a space inside and before a name, a line without an at
// sign, an empty name and blank lines.
const Lines kNameSources = {"Tom@example.com",
                            "tom@example.org",
                            "TOM@example.net",
                            "Tom Smith@example.com",
                            " lead@example.com",
                            "NoAt",
                            "@example.com",
                            "",
                            "   "};

TEST(ExtractUserNames, WritesTheDistinctLowerCaseNamesSorted)
{
    OpRun op({kNameSources});
    op.dir.writeLines("out.txt", {"zed"});
    // Each name is the text before the at sign, lowercased, and a line without one gives the whole
    // line, so "NoAt" gives "noat"; the old "zed" is gone and the empty name sorts first.
    EXPECT_EQ(op.run("extract-user-names"), (Lines{"", " lead", "noat", "tom", "tom smith"}));
    EXPECT_EQ(op.result.message, report(5, 9));
}

TEST(ExtractUserNames, AppendModeAddsOnlyNamesTheFileLacks)
{
    OpRun op({kNameSources}, kAppend);
    // The file's lines stay as they are; "tom" is not added because "TOM" equals it under the
    // collation, and the last line, with no break after it, still reads as "bob".
    op.dir.write("out.txt", "Zed\nTOM\nTOM\n\nbob"); // its own duplicates, blank line and breaks
    EXPECT_EQ(op.run("extract-user-names"), (Lines{"Zed", "TOM", "TOM", "", "bob", " lead", "noat", "tom smith"}));
    // Eight lines in the resulting file, from nine source lines.
    EXPECT_EQ(op.result.message, report(8, 9));
}

TEST(ExtractUserNames, AppendModeWithoutAnOutputFileWritesTheNames)
{
    // With no out.txt, append mode writes the names sorted.
    OpRun op({{"b@x.test", "a@x.test"}}, kAppend);
    EXPECT_EQ(op.run("extract-user-names"), (Lines{"a", "b"}));
}

TEST(ExtractDomains, WorkedExampleInItsThreeModes)
{
    {
        OpRun op({kDomainSources});
        // Domains are written with their at sign, lowercased and sorted; the blank source line
        // gives none.
        EXPECT_EQ(op.run("extract-domains"), (Lines{"@example.com", "@test.example"}));
        EXPECT_EQ(op.result.message, report(2, 5));
    }
    {
        OpRun op({kDomainSources}, !kAppend, kWithCounts);
        // With counts, entries sort by count ascending: test.example once, example.com three
        // times.
        EXPECT_EQ(op.run("extract-domains"), (Lines{"@test.example,1", "@example.com,3"}));
    }
    {
        OpRun op({kDomainSources}, kAppend, kWithCounts);
        op.dir.writeLines("out.txt", {"@example.com,5", "@other.example"});
        // File counts are added to, 5 + 3 = 8; an entry with no count reads as 0 and is written
        // with one, and the message counts the three lines written.
        EXPECT_EQ(op.run("extract-domains"), (Lines{"@other.example,0", "@test.example,1", "@example.com,8"}));
        EXPECT_EQ(op.result.message, report(3, 5));
    }
}

TEST(ExtractDomains, TakesTheWholeTextAfterTheFirstAt)
{
    OpRun op({{"a@b@Example.com", "a@example.com,x", "NoAt.Example", "  "}}, !kAppend, kWithCounts);
    // The domain runs from the first at sign to the line's end, so a second at sign and a comma
    // stay in it; a line with no at sign gives itself with an at sign before it, lowercased, and
    // the blank line is skipped, giving 3 of 4.
    EXPECT_EQ(op.run("extract-domains"), (Lines{"@b@example.com,1", "@example.com,x,1", "@noat.example,1"}));
    EXPECT_EQ(op.result.message, report(3, 4));
}

TEST(ExtractDomains, AppendModeWithoutCountsDropsTheCounts)
{
    OpRun op({{"x@new.example"}}, kAppend);
    op.dir.writeLines("out.txt", {"@example.com,5", "", "42"});
    // Without counts the file's lines stay verbatim, count, blank line and "42" included, and the
    // new domain follows them.
    EXPECT_EQ(op.run("extract-domains"), (Lines{"@example.com", "", "42", "@new.example"}));
}

TEST(ExtractDomains, OrdersByCountThenByDomain)
{
    Lines sources;
    for (int i = 0; i < 10; ++i)
        sources.push_back("a@ten.example");
    for (int i = 0; i < 9; ++i)
        sources.push_back("a@nine.example");
    sources.insert(sources.end(), {"b@zz.example", "b@aa.example"});
    OpRun op({sources}, !kAppend, kWithCounts);
    // Counts 1, 1, 9 and 10 sort ascending, and the tie at 1 falls to collation order, aa before
    // zz.
    EXPECT_EQ(op.run("extract-domains"),
              (Lines{"@aa.example,1", "@zz.example,1", "@nine.example,9", "@ten.example,10"}));
}

// A blank line of the file stays an entry with count 0 and sorts first; counts that are no whole
// number (blanks or a second sign included) read as 0; negative counts are written as they are and sort before 0, most
// negative first.
TEST(ExtractDomains, AppendModeReadsEveryLineOfTheFileAsAnEntry)
{
    OpRun op({{"x@example.com"}}, kAppend, kWithCounts);
    // "+7" reads as 7 and is written without its sign, 99999999999 reads as 0, and the blank line
    // becomes the entry ",0".
    op.dir.writeLines("out.txt", {"@b.example,-5", "", "@c.example,abc", "@d.example,-12", "@example.com,2147483647",
                                  "@e.example,99999999999", "@f.example,+-5", "@g.example, 5", "@h.example,+7"});
    EXPECT_EQ(op.run("extract-domains"),
              (Lines{"@d.example,-12", "@b.example,-5", ",0", "@c.example,0", "@e.example,0", "@f.example,0",
                     "@g.example,0", "@h.example,7", "@example.com,2147483647"}));
}

TEST(ExtractDomains, AddsToTheFirstEqualEntryOnly)
{
    OpRun op({{"x@example.com", "y@Example.com"}}, kAppend, kWithCounts);
    op.dir.writeLines("out.txt", {"@EXAMPLE.com,1", "@example.COM,1"});
    // Both new addresses add to the first file entry, 1 + 2 = 3; the second equal entry keeps 1
    // and, with the lower count, sorts first.
    EXPECT_EQ(op.run("extract-domains"), (Lines{"@example.COM,1", "@EXAMPLE.com,3"}));
}

// Domains equal under the collation but written differently (letter case, sharp s, ignorable
// characters, GBK and UTF-8) are one domain, written as first met, with the counts of all.
TEST(ExtractDomains, DomainsEqualUnderTheCollationAreOne)
{
    // The expectation is computed by collation key, so whichever of these domains share a key
    // count as one.
    const Lines domains = {"Example.com",       "example.COM",     "stra\u00DFe.de", "STRASSE.DE",
                           "ex\u00ADample.com", "exa\x01mple.com", "\xD6\xD0.cn",    "\xE4\xB8\xAD.cn",
                           "x-y.test",          "xy.test",         "\u212Aa.test",   "ka.test"};
    std::mt19937 random(4);
    Lines sources;
    for (int i = 0; i < 200; ++i) {
        sources.push_back("u@" + domains[random() % domains.size()]);
    }
    // What looking each line's domain up by collation key gives: the first text of each, and the count.
    std::map<std::string, std::pair<std::string, int>> byKey;
    for (const std::string& line : sources) {
        // The map is keyed by collation key and try_emplace keeps the first text met for each key,
        // while every line adds one to its count.
        const std::string text = atDomainKey(line);
        auto& entry = byKey.try_emplace(collationKey(text), text, 0).first->second;
        ++entry.second;
    }
    Lines plain, counted;
    for (const auto& [key, entry] : byKey)
        plain.push_back(entry.first);
    // byKey is ordered by key bytes, so the plain expectation is sorted again with compareLines.
    std::sort(plain.begin(), plain.end(),
              [](const std::string& a, const std::string& b) { return compareLines(a, b) < 0; });
    std::vector<std::pair<int, std::string>> byCount;
    for (const auto& [key, entry] : byKey)
        byCount.emplace_back(entry.second, entry.first);
    // The counted expectation sorts by count, then by compareLines among equal counts.
    std::sort(byCount.begin(), byCount.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : compareLines(a.second, b.second) < 0;
    });
    for (const auto& [count, text] : byCount)
        counted.push_back(text + "," + std::to_string(count));

    // A fresh OpRun for each mode, so the second run sees no out.txt from the first.
    EXPECT_EQ(OpRun({sources}).run("extract-domains"), plain);
    EXPECT_EQ(OpRun({sources}, !kAppend, kWithCounts).run("extract-domains"), counted);
}

TEST(ExtractDomains, AppendModeWithoutAnOutputFileIsThePlainMode)
{
    OpRun op({kDomainSources}, kAppend);
    // With no out.txt, append mode gives what the plain mode gives.
    EXPECT_EQ(op.run("extract-domains"), (Lines{"@example.com", "@test.example"}));
}

TEST(CaseConversion, ChangesOnlyAsciiLetters)
{
    // \x81A is one GBK character whose second byte is the letter A.
    const Lines sources = {"Tom.Smith@Example.COM",
                           "",
                           "  Café@例子.com ",
                           "\x81"
                           "Ab@x.test",
                           "dup",
                           "DUP"};
    {
        OpRun op({sources});
        // Only ASCII letters change: é and the Chinese characters keep their bytes, spaces stay,
        // and "dup" and "DUP" both remain, as no line is dropped.
        EXPECT_EQ(op.run("to-upper-case"), (Lines{"TOM.SMITH@EXAMPLE.COM", "", "  CAFé@例子.COM ",
                                                  "\x81"
                                                  "AB@X.TEST",
                                                  "DUP", "DUP"}));
        EXPECT_EQ(op.result.message, report(6, 6));
    }
    {
        OpRun op({sources});
        // In lower case the A after 0x81 stays, being the GBK character's second byte, while
        // uppercase letters elsewhere are lowered.
        EXPECT_EQ(op.run("to-lower-case"), (Lines{"tom.smith@example.com", "", "  café@例子.com ",
                                                  "\x81"
                                                  "Ab@x.test",
                                                  "dup", "dup"}));
    }
}

TEST(CountAddresses, CountsEveryLineAndNeedsNoOutput)
{
    TempDir dir;
    // Four source lines: a repeat, a blank line and a non-address all count.
    const Result result =
        runNamed("count-addresses", requestFor({dir.writeLines("a.txt", {"a", "", "a", "not an address"})}));
    EXPECT_EQ(result.outcome, Outcome::Done);
    EXPECT_EQ(result.message, "总数为[4]个！");
    // Nothing is written, and the folder holds only the source file.
    EXPECT_TRUE(result.filesWritten.empty());
    EXPECT_EQ(fileNames(dir.folder()), Lines{"a.txt"});
}
