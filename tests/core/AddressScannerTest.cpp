/*
 * Tests scanLineForAddresses, which takes address candidates around each @ of a line, cleans them
 * and collects the distinct ones into a FoundAddresses list, together with cleanAddress,
 * appendCleanAddress and isCleanAddress. Worked rows pin the rules one case at a time. Two checks
 * run the one-pass routines against a plain step-by-step model over every short text of a small
 * alphabet.
 */
#include "ops/AddressScanner.h"

#include "text/TextRoutines.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

using namespace listora;

namespace {

using Lines = std::vector<std::string>;

// Copies a LineList into a vector so that whole results compare with EXPECT_EQ and print on
// failure.
Lines linesOf(const LineList& list)
{
    Lines lines;
    for (int i = 0; i < list.lineCount(); ++i)
        lines.emplace_back(list.lineAt(i));
    return lines;
}

// Each call scans into a fresh FoundAddresses, so no row sees addresses found by another.
Lines scanOne(const std::string& line)
{
    FoundAddresses found;
    scanLineForAddresses(line, found);
    return linesOf(found.lines());
}

// GBK bytes: 邮箱 (both bytes of each above 0x9C) and the full-width colon.
const std::string kMailbox = "\xD3\xCA\xCF\xE4";
const std::string kWideColon = "\xA3\xBA";

// One worked case: a name for the trace, the input line, and the addresses expected in the order
// they are first found.
struct ScanRow {
    const char* name;
    std::string line;
    Lines found;
};

// Cleaning as its rules read, one step after another over whole strings: what the one-pass cleaning
// must equal.
std::string cleanedStepByStep(std::string text)
{
    // Doubled hyphens, then doubled full stops, are cut in pairs from left to right, so "a---b"
    // keeps one hyphen, "a....b" keeps none and "a...b" keeps one full stop.
    for (const char doubled : {'-', '.'}) {
        std::string cut;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == doubled && i + 1 < text.size() && text[i + 1] == doubled)
                ++i;
            else
                cut += text[i];
        }
        text = cut;
    }
    // Deletion comes after the cuts, so a pair that deletion brings together stays: "a-,-b" gives
    // "a--b".
    std::erase_if(text, [](char c) {
        return !std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '.' && c != '@' && c != '_';
    });
    for (const char edge : {'.', '_', '-'}) {
        if (!text.empty() && text.front() == edge)
            text.erase(0, 1);
        if (!text.empty() && text.back() == edge)
            text.pop_back();
    }
    return text;
}

// Calls `check` with every text of up to `longest` bytes of the alphabet, the empty one included.
void forEveryShortText(const std::string& alphabet, size_t longest,
                       const std::function<void(const std::string&)>& check)
{
    std::string text;
    // Each text is checked before it is extended, so texts come prefix first. Recursion stops once
    // a fatal failure is recorded, which an ASSERT inside check sets, so one mismatch does not
    // bring thousands more.
    std::function<void(size_t)> extend = [&](size_t room) {
        check(text);
        if (room == 0 || ::testing::Test::HasFatalFailure())
            return;
        for (const char c : alphabet) {
            text.push_back(c);
            extend(room - 1);
            text.pop_back();
        }
    };
    extend(longest);
}

} // namespace

TEST(ScanLineForAddresses, WorkedExamples)
{
    // Walks from an @ stop at blanks, quotes, brackets and semicolons but pass over commas, colons
    // and full stops, which cleaning then deletes or trims; that is why two addresses joined by a
    // comma become one candidate.
    const ScanRow rows[] = {
        {"comma and full stop walked over, then cleaned",
         "Contact: john@example.com, or mary@example.org.",
         {"john@example.com", "mary@example.org"}},
        {"quotes end the walks, the colon is deleted",
         "<a href=\"mailto:sales@example.com\">Sales</a>",
         {"mailtosales@example.com"}},
        {"semicolon ends a walk", "x@example.com;y@example.com", {"x@example.com", "y@example.com"}},
        {"a comma joins two addresses into one candidate",
         "a@example.com,b@example.com",
         {"a@example.comb@example.com"}},
        {"brackets end the walks", "(webmaster@my-site.example)", {"webmaster@my-site.example"}},
        {"doubled separators cut", "first--last@ex..ample.com", {"firstlast@example.com"}},
        {"underscores at the ends", "_admin@example.com_", {"admin@example.com"}},
        {"first letter case kept", "Tom@Example.com tom@example.com", {"Tom@Example.com"}},
        {"two @ in one candidate", "abc@def@ghi.test", {"abc@def@ghi.test"}},
        {"a full stop before the @", "john.smith@example.com", {}},
        {"9 bytes", "ab@x.test", {}},
        {"ends in .html", "user@example.html", {}},
        {".htm with eight bytes after it", "user@site.htm.example", {"user@site.htm.example"}},
        {"the .SHTML test is exact", "user@example.shtml.com", {"user@example.shtml.com"}},
        {"upper-case .SHTML drops", "user@example.SHTML.com", {}},
        {"doubled @", "info@@example.com", {}},
        {"line begins with @", "@home: tom@example.com", {}},
        {"GBK byte right before the first @", kMailbox + "@example.com, x@example.com", {}},
        {"GBK colon ends the leftward walk", kMailbox + kWideColon + "tom@example.com", {"tom@example.com"}},
    };
    // Rows that expect nothing show the filters: a full stop before the @, fewer than 11 bytes,
    // some page and image endings, a doubled @, and a line whose first byte is @, which yields
    // nothing even for a later address.
    for (const ScanRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(scanOne(row.line), row.found);
    }
}

TEST(ScanLineForAddresses, EdgeCases)
{
    // "u@" plus 33 bytes plus ".com" makes 39 bytes, the longest kept; one more byte in the local
    // part makes 40, which is dropped.
    const std::string name33(33, 'x');
    const ScanRow rows[] = {
        {"empty line", "", {}},
        {"no @", "nothing to see here.", {}},
        {"11 bytes pass", "a@bcdef.com", {"a@bcdef.com"}},
        {"10 bytes do not", "a@bcde.com", {}},
        {"39 bytes pass", "u@" + name33 + ".com", {"u@" + name33 + ".com"}},
        {"40 bytes do not", "uu@" + name33 + ".com", {}},
        {".HTM and three bytes pass", "user@site.HTM.ab", {"user@site.HTM.ab"}},
        {".htm and two bytes drop", "user@site.htm.a", {}},
        {".jpg at the end drops", "logo@example.jpg", {}},
        {"no byte between @ and the first dot", "tom@.example.com", {}},
        {"separators side by side", "tom-_x@example.com tom@-example.com", {}},
        {"a GBK byte right after @ ends the line",
         "x@example.com tom@" + kMailbox + " y@example.com",
         {"x@example.com"}},
        {"0x81-0x9C before @ stops the leftward walk at @", "tom\x85@example.com x@example.com", {"x@example.com"}},
        {"0x80 is walked over leftward",
         "ab\x80"
         "cd@example.com",
         {"abcd@example.com"}},
        {"0x81-0x9C are walked over rightward",
         "tom@ex\x9C"
         "ample.com",
         {"tom@example.com"}},
        {"an @ that ends the line", "tom@example.com then@", {"tom@example.com"}},
        {"cleaning may leave a shorter address", "-a@b.c-d.e.f-", {"a@b.c-d.e.f"}},
        {"repeated candidate", "tom@example.com tom@example.com TOM@EXAMPLE.COM", {"tom@example.com"}},
        {"a dirty candidate equal to a found one after cleaning",
         "tom@example.com, tom@example.com",
         {"tom@example.com"}},
    };
    // Duplicates are judged after cleaning and without regard to case; the first spelling found is
    // the one listed.
    for (const ScanRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(scanOne(row.line), row.found);
    }
}

TEST(ScanLineForAddresses, FoundListGrowsAcrossLinesKeepingTheFirstForm)
{
    FoundAddresses found;
    // The same FoundAddresses is kept across all three lines, so a repeat on a later line, in any
    // case, is dropped and the first line's spelling stays.
    for (const std::string line : {"Tom@Example.com", "b@example.org tom@example.com", "TOM@EXAMPLE.COM;c@example.net"})
        scanLineForAddresses(line, found);
    EXPECT_EQ(linesOf(found.lines()), (Lines{"Tom@Example.com", "b@example.org", "c@example.net"}));
}

TEST(CleanAddress, CutsPairsThenDeletesThenTrimsEachEndOnce)
{
    const struct {
        std::string text, clean;
    } rows[] = {
        {".-_x@y.z_-.", "_x@y.z_"},
        {"a---b", "a-b"},
        {"a....b", "ab"},
        {"a...b", "a.b"},
        {"first--last@ex..ample.com", "firstlast@example.com"},
        {"Tom Smith@example.com", "TomSmith@example.com"},
        {"mail:tom@example.com;", "mailtom@example.com"},
        {"---x@example.com--", "x@example.com"},
        {"a-,-b", "a--b"}, // what a deletion joins is not cut again
        {"..a..", "a"},
        {"__a__", "_a_"},
        {"tom+x@example.com", "tomx@example.com"},
        {kMailbox + "tom@example.com", "tom@example.com"},
        {"", ""},
        {".", ""},
        {"_", ""},
        {"-", ""},
        {" \t ", ""},
    };
    // Besides letters and digits, only full stops, hyphens, underscores and @ survive, so blanks,
    // plus signs and non-ASCII bytes are deleted.
    for (const auto& row : rows)
        EXPECT_EQ(cleanAddress(row.text), row.clean) << row.text;
}

TEST(CleanAddress, AgreesWithTheStepsOnEveryShortText)
{
    // Six bytes up to seven long give 335,923 texts, counting the empty one. appendCleanAddress
    // must add exactly the cleaned text after what the string already held.
    forEveryShortText("a.-_ @", 7, [](const std::string& text) {
        ASSERT_EQ(cleanAddress(text), cleanedStepByStep(text)) << "[" << text << "]";
        std::string appended = "kept";
        appendCleanAddress(text, appended);
        ASSERT_EQ(appended, "kept" + cleanedStepByStep(text)) << "[" << text << "]";
    });
}

TEST(IsCleanAddress, KeepsOnlyPlainlyWrittenLines)
{
    const struct {
        std::string line;
        bool clean;
    } rows[] = {
        {"", true},
        {"   ", true},
        {"tom@example.com", true},
        {" \ttom@example.com\t ", true},
        {"TOM@EXAMPLE.COM", true},
        {"plainletters", true},
        {"a@b@example.com", true},
        {"a.-b@x.com", true},
        {"a@.x", true},
        {"tom @example.com", false},
        {"tom+x@example.com", false},
        {kMailbox + "@example.com", false},
        {"a..b@example.com", false},
        {"a--b@example.com", false},
        {".a@example.com", false},
        {"a@example.com.", false},
        {"_a@example.com", false},
        {"a@example.com_", false},
        {"-a@example.com", false},
        {"a@example.com-", false},
        {".", false},
        {"_", false},
        {"-", false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(isCleanAddress(row.line), row.clean) << "[" << row.line << "]";
}

// A line is clean exactly when cleaning it gives the line without its surrounding blanks; the quick
// test must agree with that on every short line over the bytes that matter.
TEST(IsCleanAddress, AgreesWithCleaningOnEveryShortLine)
{
    // Nine bytes, with a tab and a non-ASCII byte among them, up to five long give 66,430 lines.
    // trimmed drops the surrounding blanks that isCleanAddress accepts.
    forEveryShortText(std::string("a@.-_ +") + '\t' + '\xC3', 5, [](const std::string& line) {
        ASSERT_EQ(isCleanAddress(line), cleanAddress(line) == trimmed(line)) << "[" << line << "]";
    });
}
