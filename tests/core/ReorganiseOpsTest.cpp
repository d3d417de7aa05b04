/*
 * Runs the reorganising operations by name on source files written to a temporary folder, and
 * checks what they write and report. group-by-domain orders lines by what follows the first @, and
 * sort-addresses orders whole lines with case ignored. remove-duplicates keeps the first line of
 * each run of equal lines, and in all three, equal lines come out where the LineList quicksort
 * leaves them. split-output cuts the list into numbered files and puts them in place together, and
 * merge-files joins the sources in order. Missing paths and a split size below 1 are refused.
 */
#include "list/LineList.h"

#include "fakes/OpRun.h"
#include "fakes/Reports.h"
#include "fakes/Runs.h"
#include "fakes/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>

using namespace listora;
using listora::testing::fileExists;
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

// The message split-output reports on success, where the other operations report counts.
const std::string kSplitDone = "整理完成！";

struct OrderRow {
    const char* name;
    Lines source, output;
};

// The numbered files of a split, from 1 up to the first that does not exist.
std::vector<Lines> numberedFiles(const TempDir& dir, const std::string& base)
{
    // Reading stops at the first missing number, so one file too many or too few shows as a
    // mismatch with the expected files.
    std::vector<Lines> files;
    for (int k = 1; fileExists(dir.path(base + std::to_string(k) + ".txt")); ++k)
        files.push_back(readLines(dir.path(base + std::to_string(k) + ".txt")));
    return files;
}

} // namespace

TEST(GroupByDomain, OrdersDomainsAndLeavesEqualOnesAsTheSortDoes)
{
    // These orders are those of the LineList sort tests: y, x, x comes out as the second x, the
    // first x, then y, and four equal domains come out third, fourth, first, second. In the row
    // without @, x@ and the empty line both have an empty key and come first, while mail.test is
    // keyed by its whole line.
    const OrderRow rows[] = {
        {"two of x reversed", {"b@y", "a@x", "c@x"}, {"c@x", "a@x", "b@y"}},
        {"four of one domain", {"a@x", "b@x", "c@x", "d@x"}, {"c@x", "d@x", "a@x", "b@x"}},
        {"domains differing in case stand together, each as written",
         {"a@Mail.test", "b@other.test", "c@MAIL.TEST", "d@mail.test"},
         {"c@MAIL.TEST", "d@mail.test", "a@Mail.test", "b@other.test"}},
        {"key is everything after the first @",
         {"a@b@x.test", "c@x.test", "d@b.test"},
         {"d@b.test", "a@b@x.test", "c@x.test"}},
        {"no @ sorts by the whole line, empty keys first",
         {"u@zz.test", "mail.test", "x@", "", "v@aa.test"},
         {"x@", "", "v@aa.test", "mail.test", "u@zz.test"}},
        {"subdomain is a domain of its own",
         {"a@mail.x.test", "b@x.test", "c@mail.x.test"},
         {"c@mail.x.test", "a@mail.x.test", "b@x.test"}},
    };
    for (const OrderRow& row : rows) {
        SCOPED_TRACE(row.name);
        OpRun run({row.source});
        EXPECT_EQ(run.run("group-by-domain"), row.output);
        const int n = static_cast<int>(row.source.size());
        EXPECT_EQ(run.result.outcome, Outcome::Done);
        // The report counts as many lines written as read, since grouping drops nothing.
        EXPECT_EQ(run.result.message, report(n, n));
    }
}

TEST(GroupByDomain, WritesEveryRepeat)
{
    Lines source(4001, "same@x.test");
    // All 4001 lines are equal with case ignored, and the one variant must come out exactly once,
    // so repeats are neither merged nor lost.
    source[7] = "Same@X.test";
    OpRun run({source});
    const Lines output = run.run("group-by-domain");
    EXPECT_EQ(output.size(), 4001u);
    EXPECT_EQ(std::count(output.begin(), output.end(), "Same@X.test"), 1);
    EXPECT_EQ(run.result.message, report(4001, 4001));
}

TEST(SortAddresses, SortsInPlaceWithCaseIgnored)
{
    const OrderRow rows[] = {
        {"equal lines come out as the sort leaves them", {"b", "A", "a"}, {"a", "A", "b"}},
        {"four lines", {"B", "b", "A", "a"}, {"A", "a", "B", "b"}},
        {"by user part first, empty lines on top",
         {"b@a.test", "a@z.test", "", "A@b.test", ""},
         {"", "", "A@b.test", "a@z.test", "b@a.test"}},
        {"repeats all stay", {"x", "x", "x"}, {"x", "x", "x"}},
    };
    for (const OrderRow& row : rows) {
        SCOPED_TRACE(row.name);
        OpRun run({row.source});
        EXPECT_EQ(run.run("sort-addresses"), row.output);
        const int n = static_cast<int>(row.source.size());
        EXPECT_EQ(run.result.outcome, Outcome::Done);
        EXPECT_EQ(run.result.message, report(n, n));
    }
}

TEST(ReorganiseOps, AnEmptyGatheredListWritesAnEmptyFile)
{
    for (const char* operation : {"group-by-domain", "sort-addresses", "remove-duplicates"}) {
        SCOPED_TRACE(operation);
        OpRun run({Lines{}});
        run.run(operation);
        // One empty source still yields an out.txt, written empty, and a report of 0 and 0.
        EXPECT_EQ(readBytes(run.dir.path("out.txt")), "");
        EXPECT_EQ(run.result.outcome, Outcome::Done);
        EXPECT_EQ(run.result.message, report(0, 0));
    }
}

TEST(ReorganiseOps, MissingInputsAreRefused)
{
    for (const char* operation : {"group-by-domain", "sort-addresses", "split-output", "remove-duplicates"}) {
        SCOPED_TRACE(operation);
        Request request;
        // The default Request has neither sources nor an output path; linesPerFile is set to 3 so
        // that split-output is refused for the paths alone, and both complaints come back joined
        // by a CR.
        request.linesPerFile = 3;
        const Result result = runNamed(operation, request);
        EXPECT_EQ(result.outcome, Outcome::Refused);
        EXPECT_EQ(result.message, "源地址地址为空！\r输出地址为空！");
        EXPECT_TRUE(result.filesWritten.empty());
    }
}

TEST(RemoveDuplicates, KeepsTheFirstOfEachRunTheSortLeaves)
{
    struct Row {
        const char* name;
        Lines source, output;
    };
    // The survivors are the lines the sort puts first among equals: a and B in the first row, and
    // AB in the last, where a-b is a different line.
    const Row rows[] = {
        {"survivor is first after the sort", {"b", "A", "a", "B", "c"}, {"a", "B", "c"}},
        {"repeated empty lines leave one, on top", {"x", "", "y", "", ""}, {"", "x", "y"}},
        {"trailing blanks make a different line", {"a@x.test ", "a@x.test"}, {"a@x.test", "a@x.test "}},
        {"no repeats: sorted, all kept", {"c@x", "a@x", "b@x"}, {"a@x", "b@x", "c@x"}},
        {"hyphen makes a different line", {"ab", "a-b", "AB"}, {"a-b", "AB"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        OpRun run({row.source});
        EXPECT_EQ(run.run("remove-duplicates"), row.output);
        // report takes the number of lines written, then the number read.
        EXPECT_EQ(run.result.message, report(static_cast<int>(row.output.size()), static_cast<int>(row.source.size())));
    }
}

// The output must be what switching the list to sorted mode and reloading it from its own text gives.
TEST(RemoveDuplicates, MatchesTheSortedReloadOnManyCaseVariants)
{
    std::mt19937 random(4);
    const std::string alphabet = "aAbB-@.";
    Lines source;
    for (int n = 0; n < 6000; ++n) {
        std::string line;
        // Lines of 0 to 4 characters from a seven-character alphabet repeat often and differ in
        // case; a length of 0 gives empty lines.
        for (int length = static_cast<int>(random() % 5); length > 0; --length)
            line += alphabet[random() % alphabet.size()];
        source.push_back(line);
    }
    LineList expected;
    for (const std::string& line : source)
        expected.addLine(line);
    expected.setSortedMode(true);
    // Reloading the list's own text with sorted mode on gives the reference, and the written file
    // must equal its joined text byte for byte.
    expected.setJoinedText(expected.joinedText());

    OpRun run({source});
    run.run("remove-duplicates");
    EXPECT_EQ(readBytes(run.dir.path("out.txt")), expected.joinedText());
    EXPECT_EQ(run.result.message, report(expected.lineCount(), 6000));
}

TEST(SplitOutput, CutsIntoNumberedFilesOfNLines)
{
    struct Row {
        const char* name;
        int lineCount;
        int size;
        std::vector<Lines> files;
    };
    // 8 lines by 3 give files of 3, 3 and 2 lines; 6 by 3 give exactly two files; no lines give no
    // file at all.
    const Row rows[] = {
        {"8 by 3", 8, 3, {{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8"}}},
        {"6 by 3: no empty third file", 6, 3, {{"1", "2", "3"}, {"4", "5", "6"}}},
        {"N = 1", 3, 1, {{"1"}, {"2"}, {"3"}}},
        {"N above the count", 2, 200000, {{"1", "2"}}},
        {"no lines, no file", 0, 3, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Lines source;
        for (int n = 1; n <= row.lineCount; ++n)
            source.push_back(std::to_string(n));
        OpRun run({source});
        run.request.linesPerFile = row.size;
        run.run("split-output");
        EXPECT_EQ(numberedFiles(run.dir, "out"), row.files);
        // The output path only names the numbered files and is never written itself.
        EXPECT_FALSE(fileExists(run.dir.path("out.txt")));
        EXPECT_EQ(run.result.outcome, Outcome::Done);
        EXPECT_EQ(run.result.message, kSplitDone);
        EXPECT_EQ(run.result.filesWritten.size(), row.files.size());
    }
}

// The hosts check the size as it is typed; one below 1 that gets through is refused without a word.
TEST(SplitOutput, ASizeBelowOneIsRefusedSilently)
{
    for (const int size : {0, -3}) {
        SCOPED_TRACE(size);
        OpRun run({Lines{"a", "b"}});
        run.request.linesPerFile = size;
        run.run("split-output");
        EXPECT_EQ(run.result.outcome, Outcome::Refused);
        EXPECT_EQ(run.result.message, "");
        EXPECT_EQ(fileNames(run.dir.folder()), Lines{"source0.txt"});
    }
}

TEST(SplitOutput, NamesTheFilesFromTheOutputPath)
{
    struct Row {
        std::string output; // relative to the test folder
        std::string first;  // file 1, relative to the test folder
    };
    // list.csv gives list1.txt, a name without an extension gives out1.txt, a.txt.txt gives
    // a1.txt, and a path ending in / gives 1.txt.
    const Row rows[] = {
        {"mail/out.txt", "mail/out1.txt"}, {"mail/list.csv", "mail/list1.txt"},
        {"mail/out", "mail/out1.txt"},     {"mail/a.txt.txt", "mail/a1.txt"},
        {"mail/", "mail/1.txt"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.output);
        TempDir dir;
        std::filesystem::create_directory(dir.path("mail"));
        Request request = requestFor({dir.writeLines("source.txt", {"a", "b", "c"})}, dir.path(row.output));
        request.linesPerFile = 2;
        const Result result = runNamed("split-output", request);
        std::string second = row.first;
        // Three lines at two per file give two files; the second name is the first with its last
        // 1.txt changed to 2.txt.
        second.replace(second.rfind("1.txt"), 5, "2.txt");
        EXPECT_EQ(readLines(dir.path(row.first)), (Lines{"a", "b"}));
        EXPECT_EQ(readLines(dir.path(second)), Lines{"c"});
        EXPECT_EQ(fileNames(dir.path("mail")).size(), 2u); // the output path itself is not written
        EXPECT_EQ(result.writtenPaths(), (Lines{dir.path(row.first), dir.path(second)}));
    }
}

// The numbered files are put in place together: one that cannot be written leaves every earlier file
// of an earlier split as it was.
TEST(SplitOutput, WritesNoFileWhenOneCannotBeWrittenAndNamesIt)
{
    TempDir dir;
    const std::string earlier = dir.write("out1.txt", "from an earlier split\r\n");
    std::filesystem::create_directory(dir.path("out2.txt")); // file 2's name is taken by a folder
    Request request = requestFor({dir.writeLines("source.txt", {"1", "2", "3", "4", "5"})}, dir.path("out.txt"));
    request.linesPerFile = 2;
    const Result result = runNamed("split-output", request);
    // File 1 of the earlier split is unchanged, so the new file 1 was not put in place on its own.
    EXPECT_EQ(readBytes(earlier), "from an earlier split\r\n");
    EXPECT_FALSE(fileExists(dir.path("out3.txt")));
    EXPECT_EQ(result.outcome, Outcome::Failed);
    // rfind from position 0 can only match at 0, so this checks that the message starts with the
    // fixed text naming out2.txt.
    EXPECT_EQ(result.message.rfind("无法写入输出文件“" + dir.path("out2.txt") + "”：", 0), 0u) << result.message;
    EXPECT_TRUE(result.filesWritten.empty());
    EXPECT_EQ(fileNames(dir.folder()), (Lines{"out1.txt", "out2.txt", "source.txt"})); // no temporary file
}

TEST(MergeFiles, WritesEverySourceLineInOrder)
{
    TempDir dir;
    const std::string a = dir.write("a.txt", "b@x.test\r\nA@y.test"); // no final break
    const std::string c = dir.writeLines("c.txt", {"a@y.test", "c@z.test"});
    // The blank path is skipped, a is read twice, and its missing final break does not join its
    // last line to the first line of the next source.
    const Result result = runNamed("merge-files", requestFor({a, "   ", c, a}, dir.path("out.txt")));
    EXPECT_EQ(readLines(dir.path("out.txt")),
              (Lines{"b@x.test", "A@y.test", "a@y.test", "c@z.test", "b@x.test", "A@y.test"}));
    EXPECT_EQ(result.outcome, Outcome::Done);
    EXPECT_EQ(result.message, report(6, 6));
    EXPECT_EQ(result.writtenPaths(), Lines{dir.path("out.txt")});
    EXPECT_FALSE(result.keywordsUsed.has_value());
}
