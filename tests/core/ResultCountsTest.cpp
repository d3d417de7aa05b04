// What a result tells of a run: lines read, written and left out by reason, the files with their
// roles, and the same facts as JSON.
#include "fakes/Runs.h"
#include "fakes/TempDir.h"
#include "run/ReportJson.h"

#include <gtest/gtest.h>

#include <map>

namespace listora::testing {
namespace {

using Counts = std::map<std::string, int64_t>; // reason id -> lines

// Sums the lines removed under each reason id, so two removals with the same reason give one
// entry. A removal of zero lines still adds its reason as a key with 0, which is why the expected
// map for extract-containing lists "duplicate" with 0.
Counts removalsOf(const Result& result)
{
    Counts counts;
    for (const Removal& removal : result.removed)
        counts[removal.reason.id] += removal.lines;
    return counts;
}

// Each operation over the same small list: one blank line, one repeat that differs in case, one
// malformed line, two addresses of one domain.
const std::vector<std::string> kSource = {"bob@example.com", "",           "Ann@mail.org",
                                          "ann@MAIL.org",    "no address", "carl@example.com"};

// One expected outcome per operation. wholeLines is false where the written count is not a count
// of kept input lines, and then the read = written + removals check is skipped.
struct CountRow {
    const char* operation;
    int64_t written;
    Counts removed;
    bool wholeLines = true; // read = written + removals
};

TEST(ResultCounts, EveryOperationTellsReadWrittenAndRemovedLines)
{
    const CountRow rows[] = {
        {"group-by-domain", 6, {}},
        {"sort-addresses", 6, {}},
        {"merge-files", 6, {}},
        {"split-output", 6, {}},
        {"remove-duplicates", 5, {{"duplicate", 1}}},
        {"exclude-list", 4, {{"excluded", 2}}},
        {"delete-by-keywords", 4, {{"keyword", 2}}},
        {"append-suffix", 6, {}},
        {"to-upper-case", 6, {}},
        {"to-lower-case", 6, {}},
        {"strip-illegal-chars", 6, {}},
        {"drop-invalid-addresses", 5, {{"malformed", 1}}}, // a blank line is not malformed
        {"one-per-domain", 3, {{"blank", 1}, {"same-domain", 2}}},
        {"extract-new-addresses", 4, {{"excluded", 2}}},
        {"extract-containing", 2, {{"no-keyword", 4}, {"duplicate", 0}}},
        {"extract-user-names", 4, {{"blank", 1}, {"duplicate", 1}}},
        {"extract-domains", 3, {{"blank", 1}, {"duplicate", 2}}},
        {"extract-from-text", 3, {}, false}, // addresses found, not lines kept
        {"count-addresses", 0, {}, false},
    };
    for (const CountRow& row : rows) {
        SCOPED_TRACE(row.operation);
        TempDir dir;
        // Every row reads the same six lines. The keywords and linesPerFile set below only matter
        // to the operations that use them.
        Request request = requestFor({dir.writeLines("in.txt", kSource)}, dir.path("out.txt"));
        request.keywords = "mail.org";
        request.linesPerFile = 4;
        // Only these two operations get an exclude file. The other operations run without one.
        if (std::string(row.operation) == "exclude-list" || std::string(row.operation) == "extract-new-addresses")
            request.excludePath = dir.writeLines("exclude.txt", {"BOB@example.com", "no address"});
        if (std::string(row.operation) == "extract-containing")
            request.keywords = "example.com";
        const Result result = runNamed(row.operation, request);
        // ASSERT returns from the whole test, so a run that is not done also hides every row after
        // it.
        ASSERT_EQ(result.outcome, Outcome::Done) << result.message;
        EXPECT_EQ(result.linesRead, 6);
        EXPECT_EQ(result.linesWritten, row.written);
        EXPECT_EQ(removalsOf(result), row.removed);
        // Operations that only reorder or rewrite lines must account for each line read: written
        // plus all removals equals 6.
        if (row.wholeLines) {
            int64_t accounted = result.linesWritten;
            for (const Removal& removal : result.removed)
                accounted += removal.lines;
            EXPECT_EQ(accounted, result.linesRead);
        }
    }
}

TEST(ResultCounts, FilesCarryTheirRolesAndLines)
{
    TempDir dir;
    Request request = requestFor({dir.writeLines("in.txt", {"a", "b", "c"})}, dir.path("out.txt"));
    request.linesPerFile = 2;
    // Three lines at two per file give out1.txt with 2 lines and a second part with 1.
    Result split = runNamed("split-output", request);
    ASSERT_EQ(split.filesWritten.size(), 2u);
    EXPECT_EQ(split.filesWritten[0].path, dir.path("out1.txt"));
    EXPECT_EQ(split.filesWritten[0].role, FileRole::SplitPart);
    EXPECT_EQ(split.filesWritten[0].lines, 2);
    EXPECT_EQ(split.filesWritten[1].lines, 1);

    // The request keeps linesPerFile 2 from the split. With keyword "b", only "b" goes to the
    // deleted-lines file, listed first, and "a" and "c" go to the output, listed second.
    request.keywords = "b";
    Result deleted = runNamed("delete-by-keywords", request);
    ASSERT_EQ(deleted.filesWritten.size(), 2u);
    EXPECT_EQ(deleted.filesWritten[0].role, FileRole::DeletedLines);
    EXPECT_EQ(deleted.filesWritten[0].lines, 1);
    EXPECT_EQ(deleted.filesWritten[1].role, FileRole::Output);
    EXPECT_EQ(deleted.filesWritten[1].lines, 2);

    // A streamed output that keeps some lines counts those it kept, not those it read.
    request.sources = {dir.writeLines("mixed.txt", {"a b", "c", "d e"})};
    const Result kept = runNamed("drop-invalid-addresses", request);
    ASSERT_EQ(kept.filesWritten.size(), 1u);
    EXPECT_EQ(kept.filesWritten[0].lines, 1);
}

// Counts of lines in the output's own words are the run's only when it is done: a refused run read
// nothing and wrote nothing.
TEST(ResultCounts, RunThatIsNotDoneCountsNothing)
{
    TempDir dir;
    Request request = requestFor({dir.writeLines("in.txt", {"a", "a"})}, dir.path("out.txt"));
    // The exclude file is never written, and that missing exclude path is what refuses the run
    // before in.txt is counted.
    request.excludePath = dir.path("missing.txt");
    const Result result = runNamed("exclude-list", request);
    EXPECT_EQ(result.outcome, Outcome::Refused);
    EXPECT_EQ(result.linesRead, 0);
    EXPECT_EQ(result.linesWritten, 0);
    EXPECT_TRUE(result.removed.empty());
    EXPECT_TRUE(result.filesWritten.empty());
}

TEST(ReportJson, EscapesEveryStringAndKeepsTheDocumentUtf8)
{
    const struct {
        const char* name;
        std::string text;
        std::string json;
    } rows[] = {
        {"quote and backslash", "a\"b\\c", R"("a\"b\\c")"},
        {"line breaks and tab", "a\r\nb\tc", R"("a\r\nb\tc")"},
        {"other controls",
         std::string("a\x01"
                     "b\x7f",
                     4),
         R"("a\u0001b\u007f")"},
        {"nul byte", std::string("a\0b", 3), R"("a\u0000b")"},
        {"utf-8 kept", "整理", "\"整理\""},
        {"legacy bytes replaced", "\xd5\xfb\xc0\xed", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"cut sequence replaced", "a\xe6\x95", "\"a\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"surrogate replaced", "\xed\xa0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(jsonString(row.text), row.json);
    }
}

TEST(ReportJson, TellsOutcomeReportCountsAndFiles)
{
    Result result;
    // The report array splits the message at each "\r", and every part is escaped as a JSON
    // string.
    result.message = "first\rsecond \"quoted\"";
    result.linesRead = 5;
    result.linesWritten = 3;
    result.removed = {{kDuplicateLines, 2}};
    // The fourth and fifth fields are "replaced" and the backup path. The second entry leaves them
    // out, so its JSON shows "replaced": false and has no "backup" key.
    result.filesWritten = {{"/tmp/out.txt", FileRole::Output, 3, true, "/tmp/out.txt~"},
                           {"/tmp/out_Del.txt", FileRole::DeletedLines, 0}};
    EXPECT_EQ(resultJson("remove-duplicates", result, defaultCatalogue()),
              "{\n"
              "  \"operation\": \"remove-duplicates\",\n"
              "  \"outcome\": \"done\",\n"
              "  \"report\": [\"first\", \"second \\\"quoted\\\"\"],\n"
              "  \"read\": 5,\n"
              "  \"written\": 3,\n"
              "  \"removed\": [\n"
              "    {\"reason\": \"duplicate\", \"text\": \"重复的行\", \"lines\": 2}\n"
              "  ],\n"
              "  \"files\": [\n"
              "    {\"path\": \"/tmp/out.txt\", \"role\": \"output\", \"lines\": 3, \"replaced\": true, "
              "\"backup\": \"/tmp/out.txt~\"},\n"
              "    {\"path\": \"/tmp/out_Del.txt\", \"role\": \"deleted-lines\", \"lines\": 0, \"replaced\": false}\n"
              "  ]\n"
              "}\n");

    Result refused;
    // A default Result with only the outcome set still writes every key, as zeros and empty
    // arrays. Its empty message gives an empty report.
    refused.outcome = Outcome::Refused;
    EXPECT_EQ(resultJson("sort-addresses", refused, defaultCatalogue()),
              "{\n  \"operation\": \"sort-addresses\",\n  \"outcome\": \"refused\",\n  \"report\": [],\n"
              "  \"read\": 0,\n  \"written\": 0,\n  \"removed\": [],\n  \"files\": []\n}\n");
}

} // namespace
} // namespace listora::testing
