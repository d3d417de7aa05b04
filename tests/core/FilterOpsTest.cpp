#include "ops/Ops.h"

#include "fakes/FakeFrame.h"
#include "fakes/Reports.h"
#include "fakes/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace listora;
using listora::testing::FakeFrame;
using listora::testing::fileExists;
using listora::testing::readBytes;
using listora::testing::readLines;
using listora::testing::report;
using listora::testing::TempDir;

namespace {

using Lines = std::vector<std::string>;

std::string excludeReport(int output, int input, int excluded)
{
    return "整理完成！最后输出总个数[" + std::to_string(output) + "], 原总个数[" + std::to_string(input) +
           "], 排除地址的个数[" + std::to_string(excluded) + "]！";
}

// One run in a fresh folder: the sources are written as files, the output goes to out.txt.
struct FilterRun {
    TempDir dir;
    FakeFrame frame;

    explicit FilterRun(const std::vector<Lines>& sources)
    {
        std::vector<std::string> paths;
        for (size_t i = 0; i < sources.size(); ++i)
            paths.push_back(dir.writeLines("source" + std::to_string(i) + ".txt", sources[i]));
        frame.setSources(paths);
        frame.texts[Input::edtOutAddr] = dir.path("out.txt");
    }
    std::string out() const { return dir.path("out.txt"); }
    std::string deleted() const { return dir.path("out_Del.txt"); }
};

} // namespace

TEST(ExcludeList, DropsLinesOfTheExcludeFileInGatheredOrder)
{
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
        FilterRun run(row.sources);
        run.frame.texts[Input::edtExceptFile] = run.dir.write("except.txt", row.excludeBytes);
        excludeList(run.frame);
        EXPECT_EQ(readLines(run.out()), row.output);
        EXPECT_EQ(run.frame.infos, Lines{row.report});
    }
}

TEST(ExcludeList, KeepsOrderAndRepeatsAcrossManyRemovals)
{
    Lines source, exclude, expected;
    for (int i = 0; i < 5000; ++i) {
        std::string line = "u"; // appended, not "u" + ..., which trips a false GCC 12 warning
        line += std::to_string(i % 2500);
        source.push_back(line + "@x.test");
        if (i % 3 == 0) {
            std::string excluded = "U";
            excluded += std::to_string(i);
            exclude.push_back(excluded + "@X.test");
        }
    }
    for (const std::string& line : source) {
        const int n = std::stoi(line.substr(1));
        if (n % 3 != 0)
            expected.push_back(line);
    }
    FilterRun run({source});
    run.frame.texts[Input::edtExceptFile] = run.dir.writeLines("except.txt", exclude);
    excludeList(run.frame);
    EXPECT_EQ(readLines(run.out()), expected);
}

// Both operations that read an exclude file refuse a path that names none, before showing busy.
TEST(ExcludePath, IsRefusedWhenBlankOrUnreadable)
{
    struct Op {
        const char* name;
        void (*run)(RunFrame&);
        Input box;
    };
    const Op ops[] = {{"exclude", excludeList, Input::edtExceptFile},
                      {"new", extractNewAddresses, Input::edtExceptFile2}};
    for (const Op& op : ops) {
        for (const char* kind : {"blank", "missing", "folder"}) {
            SCOPED_TRACE(std::string(op.name) + " " + kind);
            FilterRun run({Lines{"a@x.test"}});
            const std::string kindName = kind;
            std::string path = " \t", message = "排除地址文件为空，请输入！";
            if (kindName == "missing") {
                path = run.dir.path("missing.txt");
                message = "无法读取排除地址文件[" + path + "]：No such file or directory";
            } else if (kindName == "folder") {
                path = run.dir.folder();
                message = "无法读取排除地址文件[" + path + "]：Is a directory";
            }
            run.frame.texts[op.box] = path;
            op.run(run.frame);
            EXPECT_EQ(run.frame.inputErrors, Lines{message});
            EXPECT_EQ(run.frame.events, Lines{"input-error"});
            EXPECT_FALSE(fileExists(run.out()));
        }
    }
}

TEST(DeleteByKeywords, RemovesMatchingLinesIntoTheDeletedFile)
{
    struct Row {
        const char* name;
        std::string box;
        Lines source, output, deleted;
        std::string boxAfter;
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
        {"empty box matches nothing", "", {"a", "b"}, {"a", "b"}, {}, ""},
        {"only commas and blanks match nothing", " , ,", {"a"}, {"a"}, {}, ", ,"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FilterRun run({row.source});
        run.frame.texts[Input::Edit1] = row.box;
        deleteByKeywords(run.frame);
        EXPECT_EQ(readLines(run.out()), row.output);
        EXPECT_EQ(readLines(run.deleted()), row.deleted);
        EXPECT_EQ(run.frame.texts[Input::Edit1], row.boxAfter);
        EXPECT_EQ(run.frame.infos,
                  Lines{report(static_cast<int>(row.output.size()), static_cast<int>(row.source.size()))});
    }
}

// A run that leaves no line, or gathers none, still replaces both files: no stale output survives
// a report of 0 and no deleted line is lost.
TEST(DeleteByKeywords, WritesBothFilesWhenNothingIsLeft)
{
    for (const Lines& source : {Lines{"spam@a", "SPAM@b"}, Lines{}}) {
        FilterRun run({source});
        run.dir.write("out.txt", "stale\r\n");
        run.dir.write("out_Del.txt", "stale\r\n");
        run.frame.texts[Input::Edit1] = "spam";
        deleteByKeywords(run.frame);
        EXPECT_EQ(readBytes(run.out()), "");
        EXPECT_EQ(readLines(run.deleted()), source.empty() ? Lines{} : (Lines{"SPAM@b", "spam@a"}));
        EXPECT_EQ(run.frame.infos, Lines{report(0, static_cast<int>(source.size()))});
    }
}

TEST(DeleteByKeywords, DeletedFileLiesBesideTheOutputUnderItsName)
{
    FilterRun run({Lines{"a@x", "b@y"}});
    run.frame.texts[Input::edtOutAddr] = run.dir.path("list");
    run.frame.texts[Input::Edit1] = "x";
    deleteByKeywords(run.frame);
    EXPECT_EQ(readLines(run.dir.path("list")), Lines{"b@y"});
    EXPECT_EQ(readLines(run.dir.path("list_Del")), Lines{"a@x"});
}

TEST(DeleteByKeywords, AFailedWriteIsShownAndStopsTheSecond)
{
    {
        SCOPED_TRACE("output fails: the deleted file is not attempted");
        FilterRun run({Lines{"a@x", "b@y"}});
        std::filesystem::create_directory(run.out());
        run.frame.texts[Input::Edit1] = "x";
        deleteByKeywords(run.frame);
        EXPECT_FALSE(fileExists(run.deleted()));
        ASSERT_EQ(run.frame.failures.size(), 1u);
        EXPECT_EQ(run.frame.failures[0].rfind("无法写入输出文件[" + run.out() + "]：", 0), 0u);
        EXPECT_TRUE(run.frame.infos.empty());
    }
    {
        SCOPED_TRACE("deleted file fails");
        FilterRun run({Lines{"a@x", "b@y"}});
        std::filesystem::create_directory(run.deleted());
        run.frame.texts[Input::Edit1] = "x";
        deleteByKeywords(run.frame);
        EXPECT_EQ(readLines(run.out()), Lines{"b@y"});
        ASSERT_EQ(run.frame.failures.size(), 1u);
        EXPECT_EQ(run.frame.failures[0].rfind("无法写入输出文件[" + run.deleted() + "]：", 0), 0u);
    }
}

TEST(DeleteByKeywords, LeavesTheBoxAloneWhenTheInputCheckFails)
{
    FakeFrame frame;
    frame.texts[Input::Edit1] = " abc ";
    deleteByKeywords(frame);
    EXPECT_EQ(frame.texts[Input::Edit1], " abc ");
    EXPECT_EQ(frame.inputErrors.size(), 1u);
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
        FilterRun run({row.source});
        onePerDomain(run.frame);
        EXPECT_EQ(readLines(run.out()), row.output);
        EXPECT_EQ(run.frame.infos,
                  Lines{report(static_cast<int>(row.output.size()), static_cast<int>(row.source.size()))});
    }
}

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
        FilterRun run(row.sources);
        run.frame.texts[Input::edtExceptFile2] = run.dir.writeLines("known.txt", row.exclude);
        extractNewAddresses(run.frame);
        EXPECT_EQ(readLines(run.out()), row.output);
        int input = 0;
        for (const Lines& source : row.sources)
            input += static_cast<int>(source.size());
        EXPECT_EQ(run.frame.infos, Lines{report(static_cast<int>(row.output.size()), input)});
    }
}

TEST(ExtractNewAddresses, IsTheExcludeListOutputReversed)
{
    const Lines source = {"a@x", "B@y", "c@z", "A@X", "d@w", "b@y "};
    const Lines exclude = {"b@Y", "d@w"};
    FilterRun exclusion({source}), extraction({source});
    exclusion.frame.texts[Input::edtExceptFile] = exclusion.dir.writeLines("e.txt", exclude);
    extraction.frame.texts[Input::edtExceptFile2] = extraction.dir.writeLines("e.txt", exclude);
    excludeList(exclusion.frame);
    extractNewAddresses(extraction.frame);
    Lines reversed = readLines(exclusion.out());
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(readLines(extraction.out()), reversed);
}

TEST(ExtractContaining, WritesMatchingLinesSortedAndOnce)
{
    struct Row {
        const char* name;
        std::string box;
        Lines source, output;
        std::string boxAfter;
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
        FilterRun run({row.source});
        run.frame.texts[Input::edtGet] = row.box;
        extractContaining(run.frame);
        EXPECT_EQ(readLines(run.out()), row.output);
        EXPECT_EQ(run.frame.texts[Input::edtGet], row.boxAfter);
        EXPECT_EQ(run.frame.infos,
                  Lines{report(static_cast<int>(row.output.size()), static_cast<int>(row.source.size()))});
    }
}

TEST(ExtractContaining, ReplacesTheOutputWhenNothingWasGathered)
{
    FilterRun run({Lines{}});
    run.dir.write("out.txt", "stale\r\n");
    run.frame.texts[Input::edtGet] = "a";
    extractContaining(run.frame);
    EXPECT_EQ(readBytes(run.out()), "");
    EXPECT_EQ(run.frame.infos, Lines{report(0, 0)});
}

TEST(AppendSuffix, AppendsTheBoxTextToEveryLine)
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
        FilterRun run({row.source});
        run.frame.texts[Input::Edit2] = row.suffix;
        appendSuffix(run.frame);
        EXPECT_EQ(readLines(run.out()), row.output);
        const int count = static_cast<int>(row.source.size());
        EXPECT_EQ(run.frame.infos, Lines{report(count, count)});
    }
}

// The walks over the list let the window repaint as gathering does: at 4000, 2000 and 0.
TEST(FilterWalks, YieldEvery2000Lines)
{
    const struct {
        const char* name;
        void (*run)(RunFrame&);
    } ops[] = {{"exclude", excludeList},     {"delete", deleteByKeywords},      {"one per domain", onePerDomain},
               {"new", extractNewAddresses}, {"containing", extractContaining}, {"suffix", appendSuffix}};
    for (const auto& op : ops) {
        SCOPED_TRACE(op.name);
        FilterRun run({Lines(4001, "a@x.test")});
        run.frame.texts[Input::edtExceptFile] = run.frame.texts[Input::edtExceptFile2] =
            run.dir.writeLines("e.txt", {"b"});
        op.run(run.frame);
        EXPECT_EQ(run.frame.yieldCount(), 6); // three while gathering, three in the walk
    }
}
