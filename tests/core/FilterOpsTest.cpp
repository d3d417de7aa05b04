/*
 * Runs each list-filtering operation end to end through OpRun, which holds a temporary directory,
 * a request and the result: a test writes source lines, sets request fields such as the exclude
 * path, keywords, suffix or output path, runs an operation by name, then reads back the output
 * file, the deleted-lines file and the Result. Most tests are tables of Row structs walked under
 * SCOPED_TRACE, so a failing check names its row. Expected report texts come from excludeReport
 * here or from report in the fakes. The cases cover order, letter case, blanks, repeats, empty
 * input, refused paths and failed writes.
 */
#include "fakes/OpRun.h"
#include "fakes/Reports.h"
#include "fakes/Runs.h"
#include "fakes/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace listora;
using listora::testing::fileExists;
using listora::testing::OpRun;
using listora::testing::readBytes;
using listora::testing::readLines;
using listora::testing::report;
using listora::testing::runNamed;
using listora::testing::TempDir;

namespace {

using Lines = std::vector<std::string>;

// Builds the exact report exclude-list must return from three counts: lines written, lines
// gathered from all sources, and lines read from the exclude file. For example, excludeReport(4,
// 7, 2) puts 4, 7 and 2 in the brackets in that order.
std::string excludeReport(int output, int input, int excluded)
{
    return "整理完成！最后输出总个数[" + std::to_string(output) + "], 原总个数[" + std::to_string(input) +
           "], 排除地址的个数[" + std::to_string(excluded) + "]！";
}

} // namespace

TEST(ExcludeList, DropsLinesOfTheExcludeFileInGatheredOrder)
{
    // Each Row gives one Lines per source file and the exclude file as raw bytes, so line breaks
    // and a final break can be set exactly.
    struct Row {
        const char* name;
        std::vector<Lines> sources;
        std::string excludeBytes;
        Lines output;
        std::string report;
    };
    const Row rows[] = {
        {"letter case ignored, blanks significant, repeats together",
         {{"A@x.test", "b@y.test", " a@x.test", "a@x.test"}, {"c@z.test", "b@y.test", "b@y.test "}},
         "a@X.TEST\r\nb@y.test \r\n",
         {"b@y.test", " a@x.test", "c@z.test", "b@y.test"},
         excludeReport(4, 7, 2)},
        {"an empty line goes only with an empty exclude line", {{"", "a", ""}}, "\nq\n", {"a"}, excludeReport(1, 3, 2)},
        {"a final break adds no empty exclude line", {{"", "a"}}, "a\r\n", {""}, excludeReport(1, 2, 1)},
        {"the count is of exclude lines, repeats included", {{"x"}}, "q\r\nQ\r\nq\r\n", {"x"}, excludeReport(1, 1, 3)},
        {"everything excluded", {{"a", "A"}}, "a", {}, excludeReport(0, 2, 1)},
        {"no lines gathered", {Lines{}}, "a", {}, excludeReport(0, 0, 1)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        OpRun run(row.sources);
        // The exclude file is written into the run's own directory before the run, so each row
        // reads only its own bytes.
        run.request.excludePath = run.dir.write("except.txt", row.excludeBytes);
        run.run("exclude-list");
        const Result& result = run.result;
        EXPECT_EQ(readLines(run.out()), row.output);
        EXPECT_EQ(result.outcome, Outcome::Done);
        EXPECT_EQ(result.message, row.report);
    }
}

TEST(ExcludeList, KeepsOrderAndRepeatsAcrossManyRemovals)
{
    Lines source, exclude, expected;
    for (int i = 0; i < 5000; ++i) {
        const std::string line = "u" + std::to_string(i % 2500);
        source.push_back(line + "@x.test");
        if (i % 3 == 0)
            exclude.push_back("U" + std::to_string(i) + "@X.test");
    }
    for (const std::string& line : source) {
        const int n = std::stoi(line.substr(1));
        if (n % 3 != 0)
            expected.push_back(line);
    }
    OpRun run({source});
    run.request.excludePath = run.dir.writeLines("except.txt", exclude);
    run.run("exclude-list");
    EXPECT_EQ(readLines(run.out()), expected);
}

// Both operations that read an exclude file refuse a path that names none, before writing anything.
TEST(ExcludePath, IsRefusedWhenBlankOrUnreadable)
{
    // Every pair of operation and path kind is tried: a path of only blanks, a file name never
    // written in the directory, and the directory's folder. The last two expect the path quoted in
    // the message.
    for (const char* operation : {"exclude-list", "extract-new-addresses"}) {
        for (const char* kind : {"blank", "missing", "folder"}) {
            SCOPED_TRACE(std::string(operation) + " " + kind);
            OpRun run({Lines{"a@x.test"}});
            const std::string kindName = kind;
            std::string path = " \t", message = "排除地址文件为空，请输入！";
            if (kindName == "missing") {
                path = run.dir.path("missing.txt");
                message = "无法读取排除地址文件“" + path + "”：没有这个文件或文件夹";
            } else if (kindName == "folder") {
                path = run.dir.folder();
                message = "无法读取排除地址文件“" + path + "”：这是一个文件夹";
            }
            run.request.excludePath = path;
            run.run(operation);
            const Result& result = run.result;
            EXPECT_EQ(result.outcome, Outcome::Refused);
            EXPECT_EQ(result.message, message);
            // A refused run leaves no output file at all.
            EXPECT_FALSE(fileExists(run.out()));
        }
    }
}

// The output keeps unmatched lines in gathered order, while the deleted file holds matched lines
// last gathered first. keywordsUsed is the keyword text trimmed and upper-cased with inner blanks
// and commas kept, so "  foo , bar " gives "FOO , BAR".
TEST(DeleteByKeywords, RemovesMatchingLinesIntoTheDeletedFile)
{
    struct Row {
        const char* name;
        std::string keywords;
        Lines source, output, deleted;
        std::string keywordsUsed;
    };
    const Row rows[] = {
        {"letter case ignored anywhere in the line",
         "abc",
         {"x@ABC.test", "abc@y", "q@aBc", "k@z"},
         {"k@z"},
         {"q@aBc", "abc@y", "x@ABC.test"},
         "ABC"},
        {"outer blanks trimmed, inner kept and ignored",
         "  foo , bar ",
         {"1@foo", "2@BAR", "3@baz"},
         {"3@baz"},
         {"2@BAR", "1@foo"},
         "FOO , BAR"},
        {"empty items never match", "a,,b,", {"1@a", "2@b", "3@c", " "}, {"3@c", " "}, {"2@b", "1@a"}, "A,,B,"},
        {"inner blank belongs to the keyword",
         "foo bar",
         {"Foo Bar", "foobar", "foo  bar"},
         {"foobar", "foo  bar"},
         {"Foo Bar"},
         "FOO BAR"},
        {"trimmed line matched, written as it was", "x", {" x ", "", "\t"}, {"", "\t"}, {" x "}, "X"},
        {"repeats listed last gathered first", "s", {"s1", "k", "s2", "s1"}, {"k"}, {"s1", "s2", "s1"}, "S"},
        {"no keywords match nothing", "", {"a", "b"}, {"a", "b"}, {}, ""},
        {"only commas and blanks match nothing", " , ,", {"a"}, {"a"}, {}, ", ,"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        OpRun run({row.source});
        run.request.keywords = row.keywords;
        run.run("delete-by-keywords");
        const Result& result = run.result;
        EXPECT_EQ(readLines(run.out()), row.output);
        EXPECT_EQ(readLines(run.deleted()), row.deleted);
        EXPECT_EQ(result.keywordsUsed, row.keywordsUsed);
        EXPECT_EQ(result.outcome, Outcome::Done);
        // The report counts lines written to the output against lines gathered; deleted lines
        // appear only through the difference.
        EXPECT_EQ(result.message, report(static_cast<int>(row.output.size()), static_cast<int>(row.source.size())));
        // writtenPaths lists the deleted-lines file before the output.
        EXPECT_EQ(result.writtenPaths(), (Lines{run.deleted(), run.out()}));
    }
}

// A run that leaves no line, or gathers none, still replaces both files: no stale output survives
// a report of 0 and no deleted line is lost.
TEST(DeleteByKeywords, WritesBothFilesWhenNothingIsLeft)
{
    // Covers a source where every line matches "spam" and a source with no lines at all.
    for (const Lines& source : {Lines{"spam@a", "SPAM@b"}, Lines{}}) {
        OpRun run({source});
        // Stale files are written in advance under the default names, so the checks below prove
        // that both are replaced.
        run.dir.write("out.txt", "stale\r\n");
        run.dir.write("out_Del.txt", "stale\r\n");
        run.request.keywords = "spam";
        run.run("delete-by-keywords");
        const Result& result = run.result;
        EXPECT_EQ(readBytes(run.out()), "");
        // Deleted lines come out in reverse: SPAM@b, gathered last, is written first.
        EXPECT_EQ(readLines(run.deleted()), source.empty() ? Lines{} : (Lines{"SPAM@b", "spam@a"}));
        EXPECT_EQ(result.message, report(0, static_cast<int>(source.size())));
    }
}

TEST(DeleteByKeywords, DeletedFileLiesBesideTheOutputUnderItsName)
{
    OpRun run({Lines{"a@x", "b@y"}});
    // The output name has no extension here, and the deleted file is expected as the same name
    // with _Del appended.
    run.request.outputPath = run.dir.path("list");
    run.request.keywords = "x";
    run.run("delete-by-keywords");
    EXPECT_EQ(readLines(run.dir.path("list")), Lines{"b@y"});
    EXPECT_EQ(readLines(run.dir.path("list_Del")), Lines{"a@x"});
}

// The two files are put in place together or not at all, the deleted lines first, so that the lines
// removed from the output are never lost, even when the output is one of the sources.
TEST(DeleteByKeywords, WritesNeitherFileWhenEitherCannotBeWritten)
{
    // Each pass blocks one of the two files. The output is blocked by making the in-place source
    // readable only, and the deleted file by creating a folder at its path.
    for (const bool outputFails : {true, false}) {
        SCOPED_TRACE(outputFails ? "output fails" : "deleted-lines file fails");
        OpRun run({Lines{"a@x", "b@y"}});
        const std::string source = run.request.sources.front();
        run.request.outputPath = source; // in place
        const std::string deleted = run.dir.path("source0_Del.txt");
        if (outputFails)
            std::filesystem::permissions(source, std::filesystem::perms::owner_read); // marked read-only
        else
            std::filesystem::create_directory(deleted);
        run.request.keywords = "x";
        run.run("delete-by-keywords");
        const Result& result = run.result;
        EXPECT_EQ(result.outcome, Outcome::Failed);
        // rfind at position 0 checks only that the message starts with the failure text for the
        // blocked path; the rest depends on the system error.
        EXPECT_EQ(result.message.rfind("无法写入输出文件“" + (outputFails ? source : deleted) + "”：", 0), 0u)
            << result.message;
        EXPECT_TRUE(result.filesWritten.empty());
        // The source, which is also the output here, must still hold both lines.
        EXPECT_EQ(readLines(source), (Lines{"a@x", "b@y"}));
        // When the output is blocked, no deleted-lines file may be left behind. When the deleted
        // file is blocked, the folder made at its path is still there.
        EXPECT_EQ(outputFails, !fileExists(deleted));
    }
}

// A refused run used no keywords, so a host has none to show in their place: neither when the source
// list is blank nor when a source names nothing.
TEST(DeleteByKeywords, UsesNoKeywordsWhenTheInputCheckFails)
{
    // Both keyword operations get keywords, but either no source at all or one path that was never
    // written. Request is built directly and run through runNamed rather than OpRun.
    for (const char* operation : {"delete-by-keywords", "extract-containing"})
        for (const bool missingSource : {false, true}) {
            SCOPED_TRACE(std::string(operation) + (missingSource ? ", a missing source" : ", no source"));
            TempDir dir;
            Request request;
            request.keywords = " abc ";
            request.outputPath = dir.path("out.txt");
            if (missingSource)
                request.sources = {dir.path("missing.txt")};
            const Result result = runNamed(operation, request);
            EXPECT_EQ(result.outcome, Outcome::Refused);
            // keywordsUsed is optional and must stay unset, not just empty.
            EXPECT_FALSE(result.keywordsUsed.has_value());
        }
}

TEST(OnePerDomain, KeepsTheFirstAddressOfEachDomain)
{
    struct Row {
        const char* name;
        Lines source, output;
    };
    const Row rows[] = {
        {"domains compared without letter case", {"b@X.test", "a@x.TEST", "c@y.test"}, {"b@X.test", "c@y.test"}},
        {"a blank after the domain makes another domain",
         {"a@x.test ", "b@x.test", "c@x.test "},
         {"a@x.test ", "b@x.test"}},
        {"the domain runs from the first @", {"a@b@c", "x@B@C", "y@c"}, {"a@b@c", "y@c"}},
        {"a line without @ is its own domain",
         {"Example.com", "u@example.com", "EXAMPLE.COM", "abc"},
         {"Example.com", "abc"}},
        {"bare @ endings share one domain", {"a@", "b@", "@"}, {"a@"}},
        {"blank lines are neither written nor counted", {"", " \t", "a@x", " "}, {"a@x"}},
        {"only blank lines", {"", " "}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        OpRun run({row.source});
        run.run("one-per-domain");
        const Result& result = run.result;
        EXPECT_EQ(readLines(run.out()), row.output);
        // The input count in the report is the full source size, blank lines included.
        EXPECT_EQ(result.message, report(static_cast<int>(row.output.size()), static_cast<int>(row.source.size())));
    }
}

// Writes the gathered lines that the exclude file does not hold, last gathered first. In the
// second row, "b@x " survives "b@x" because of its trailing blank, and both copies of c@x are
// kept.
TEST(ExtractNewAddresses, WritesUnknownLinesLastGatheredFirst)
{
    struct Row {
        const char* name;
        std::vector<Lines> sources;
        Lines exclude, output;
    };
    const Row rows[] = {
        {"reversed", {{"A", "B"}, {"C"}}, {"other"}, {"C", "B", "A"}},
        {"letter case ignored, blanks significant, repeats kept",
         {{"a@x", "b@x ", "c@x", "c@x"}},
         {"A@X", "b@x"},
         {"c@x", "c@x", "b@x "}},
        {"everything known", {{"a", "b"}}, {"B", "A"}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        OpRun run(row.sources);
        run.request.excludePath = run.dir.writeLines("known.txt", row.exclude);
        run.run("extract-new-addresses");
        const Result& result = run.result;
        EXPECT_EQ(readLines(run.out()), row.output);
        // The input count sums lines over every source file.
        int input = 0;
        for (const Lines& source : row.sources)
            input += static_cast<int>(source.size());
        EXPECT_EQ(result.outcome, Outcome::Done);
        EXPECT_EQ(result.message, report(static_cast<int>(row.output.size()), input));
    }
}

// Two separate runs with their own directories read the same source and exclude lines, so
// extract-new-addresses must equal exclude-list's output read backwards.
TEST(ExtractNewAddresses, IsTheExcludeListOutputReversed)
{
    const Lines source = {"a@x", "B@y", "c@z", "A@X", "d@w", "b@y "};
    const Lines exclude = {"b@Y", "d@w"};
    OpRun exclusion({source}), extraction({source});
    exclusion.request.excludePath = exclusion.dir.writeLines("e.txt", exclude);
    extraction.request.excludePath = extraction.dir.writeLines("e.txt", exclude);
    exclusion.run("exclude-list");
    extraction.run("extract-new-addresses");
    Lines reversed = readLines(exclusion.out());
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(readLines(extraction.out()), reversed);
}

// Output is sorted with each line once. Repeats are compared without letter case, and of "Foo@x"
// and "foo@X" only the later one, foo@X, is kept. keywordsUsed keeps commas but trims outer
// blanks, as "  , ,  " gives ", ,".
TEST(ExtractContaining, WritesMatchingLinesSortedAndOnce)
{
    struct Row {
        const char* name;
        std::string keywords;
        Lines source, output;
        std::string keywordsUsed;
    };
    const Row rows[] = {
        {"sorted, repeats once", "x", {"c@x", "a@x", "b@y", "c@x", "b@x"}, {"a@x", "b@x", "c@x"}, "X"},
        {"of two case variants the later one", " foo ", {"Foo@x", "foo@X", "bar"}, {"foo@X"}, "FOO"},
        {"com matches in any case", "com", {"a@b.COM", "c@d.Com", "e@f.net"}, {"a@b.COM", "c@d.Com"}, "COM"},
        {"blanks and commas match nothing", "  , ,  ", {"a", " "}, {}, ", ,"},
        {"blank lines never match", "a,", {"", " ", "a"}, {"a"}, "A,"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        OpRun run({row.source});
        run.request.keywords = row.keywords;
        run.run("extract-containing");
        const Result& result = run.result;
        EXPECT_EQ(readLines(run.out()), row.output);
        EXPECT_EQ(result.keywordsUsed, row.keywordsUsed);
        EXPECT_EQ(result.message, report(static_cast<int>(row.output.size()), static_cast<int>(row.source.size())));
    }
}

TEST(ExtractContaining, ReplacesTheOutputWhenNothingWasGathered)
{
    // With one empty source, a stale output file must still be replaced by an empty one, and the
    // run reports 0 of 0.
    OpRun run({Lines{}});
    run.dir.write("out.txt", "stale\r\n");
    run.request.keywords = "a";
    run.run("extract-containing");
    const Result& result = run.result;
    EXPECT_EQ(readBytes(run.out()), "");
    EXPECT_EQ(result.outcome, Outcome::Done);
    EXPECT_EQ(result.message, report(0, 0));
}

// Every line, including an empty one, gets the suffix exactly as given, blanks included. An empty
// suffix leaves lines unchanged, and the report counts the same number written and gathered.
TEST(AppendSuffix, AppendsTheSuffixToEveryLine)
{
    struct Row {
        const char* name;
        std::string suffix;
        Lines source, output;
    };
    const Row rows[] = {
        {"the comma", ",", {"tom@example.com", "", "a@b,"}, {"tom@example.com,", ",", "a@b,,"}},
        {"nothing", "", {"a", " b "}, {"a", " b "}},
        {"blanks kept", " ; ", {" a"}, {" a ; "}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        OpRun run({row.source});
        run.request.suffix = row.suffix;
        run.run("append-suffix");
        const Result& result = run.result;
        EXPECT_EQ(readLines(run.out()), row.output);
        const int count = static_cast<int>(row.source.size());
        EXPECT_EQ(result.message, report(count, count));
    }
}
