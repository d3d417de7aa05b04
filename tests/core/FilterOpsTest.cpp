#include "ops/Ops.h"

#include "fakes/FakeFrame.h"
#include "fakes/Reports.h"
#include "fakes/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace listora;
using listora::testing::FakeFrame;
using listora::testing::FileExists;
using listora::testing::ReadBytes;
using listora::testing::ReadLines;
using listora::testing::Report;
using listora::testing::TempDir;

namespace {

using Lines = std::vector<std::string>;

std::string ExcludeReport(int output, int input, int excluded)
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
            paths.push_back(dir.WriteLines("source" + std::to_string(i) + ".txt", sources[i]));
        frame.SetSources(paths);
        frame.texts[TInput::edtOutAddr] = dir.Path("out.txt");
    }
    std::string Out() const { return dir.Path("out.txt"); }
    std::string Deleted() const { return dir.Path("out_Del.txt"); }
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
         ExcludeReport(4, 7, 2)},
        {"an empty line goes only with an empty exclude line", {{"", "a", ""}}, "\nq\n", {"a"}, ExcludeReport(1, 3, 2)},
        {"a final break adds no empty exclude line", {{"", "a"}}, "a\r\n", {""}, ExcludeReport(1, 2, 1)},
        {"the count is of exclude lines, repeats included", {{"x"}}, "q\r\nQ\r\nq\r\n", {"x"}, ExcludeReport(1, 1, 3)},
        {"everything excluded", {{"a", "A"}}, "a", {}, ExcludeReport(0, 2, 1)},
        {"no lines gathered", {Lines{}}, "a", {}, ExcludeReport(0, 0, 1)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FilterRun run(row.sources);
        run.frame.texts[TInput::edtExceptFile] = run.dir.Write("except.txt", row.excludeBytes);
        ExcludeList(run.frame);
        EXPECT_EQ(ReadLines(run.Out()), row.output);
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
    run.frame.texts[TInput::edtExceptFile] = run.dir.WriteLines("except.txt", exclude);
    ExcludeList(run.frame);
    EXPECT_EQ(ReadLines(run.Out()), expected);
}

// Both operations that read an exclude file refuse a path that names none, before showing busy.
TEST(ExcludePath, IsRefusedWhenBlankOrUnreadable)
{
    struct Op {
        const char* name;
        void (*run)(TRunFrame&);
        TInput box;
    };
    const Op ops[] = {{"exclude", ExcludeList, TInput::edtExceptFile},
                      {"new", ExtractNewAddresses, TInput::edtExceptFile2}};
    for (const Op& op : ops) {
        for (const char* kind : {"blank", "missing", "folder"}) {
            SCOPED_TRACE(std::string(op.name) + " " + kind);
            FilterRun run({Lines{"a@x.test"}});
            const std::string kindName = kind;
            std::string path = " \t", message = "排除地址文件为空，请输入！";
            if (kindName == "missing") {
                path = run.dir.Path("missing.txt");
                message = "无法读取排除地址文件[" + path + "]：No such file or directory";
            } else if (kindName == "folder") {
                path = run.dir.Folder();
                message = "无法读取排除地址文件[" + path + "]：Is a directory";
            }
            run.frame.texts[op.box] = path;
            op.run(run.frame);
            EXPECT_EQ(run.frame.inputErrors, Lines{message});
            EXPECT_EQ(run.frame.events, Lines{"input-error"});
            EXPECT_FALSE(FileExists(run.Out()));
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
        run.frame.texts[TInput::Edit1] = row.box;
        DeleteByKeywords(run.frame);
        EXPECT_EQ(ReadLines(run.Out()), row.output);
        EXPECT_EQ(ReadLines(run.Deleted()), row.deleted);
        EXPECT_EQ(run.frame.texts[TInput::Edit1], row.boxAfter);
        EXPECT_EQ(run.frame.infos,
                  Lines{Report(static_cast<int>(row.output.size()), static_cast<int>(row.source.size()))});
    }
}

// A run that leaves no line, or gathers none, still replaces both files: no stale output survives
// a report of 0 and no deleted line is lost.
TEST(DeleteByKeywords, WritesBothFilesWhenNothingIsLeft)
{
    for (const Lines& source : {Lines{"spam@a", "SPAM@b"}, Lines{}}) {
        FilterRun run({source});
        run.dir.Write("out.txt", "stale\r\n");
        run.dir.Write("out_Del.txt", "stale\r\n");
        run.frame.texts[TInput::Edit1] = "spam";
        DeleteByKeywords(run.frame);
        EXPECT_EQ(ReadBytes(run.Out()), "");
        EXPECT_EQ(ReadLines(run.Deleted()), source.empty() ? Lines{} : (Lines{"SPAM@b", "spam@a"}));
        EXPECT_EQ(run.frame.infos, Lines{Report(0, static_cast<int>(source.size()))});
    }
}

TEST(DeleteByKeywords, DeletedFileLiesBesideTheOutputUnderItsName)
{
    FilterRun run({Lines{"a@x", "b@y"}});
    run.frame.texts[TInput::edtOutAddr] = run.dir.Path("list");
    run.frame.texts[TInput::Edit1] = "x";
    DeleteByKeywords(run.frame);
    EXPECT_EQ(ReadLines(run.dir.Path("list")), Lines{"b@y"});
    EXPECT_EQ(ReadLines(run.dir.Path("list_Del")), Lines{"a@x"});
}

TEST(DeleteByKeywords, AFailedWriteIsShownAndStopsTheSecond)
{
    {
        SCOPED_TRACE("output fails: the deleted file is not attempted");
        FilterRun run({Lines{"a@x", "b@y"}});
        std::filesystem::create_directory(run.Out());
        run.frame.texts[TInput::Edit1] = "x";
        DeleteByKeywords(run.frame);
        EXPECT_FALSE(FileExists(run.Deleted()));
        ASSERT_EQ(run.frame.failures.size(), 1u);
        EXPECT_EQ(run.frame.failures[0].rfind("无法写入输出文件[" + run.Out() + "]：", 0), 0u);
        EXPECT_TRUE(run.frame.infos.empty());
    }
    {
        SCOPED_TRACE("deleted file fails");
        FilterRun run({Lines{"a@x", "b@y"}});
        std::filesystem::create_directory(run.Deleted());
        run.frame.texts[TInput::Edit1] = "x";
        DeleteByKeywords(run.frame);
        EXPECT_EQ(ReadLines(run.Out()), Lines{"b@y"});
        ASSERT_EQ(run.frame.failures.size(), 1u);
        EXPECT_EQ(run.frame.failures[0].rfind("无法写入输出文件[" + run.Deleted() + "]：", 0), 0u);
    }
}

TEST(DeleteByKeywords, LeavesTheBoxAloneWhenTheInputCheckFails)
{
    FakeFrame frame;
    frame.texts[TInput::Edit1] = " abc ";
    DeleteByKeywords(frame);
    EXPECT_EQ(frame.texts[TInput::Edit1], " abc ");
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
        OnePerDomain(run.frame);
        EXPECT_EQ(ReadLines(run.Out()), row.output);
        EXPECT_EQ(run.frame.infos,
                  Lines{Report(static_cast<int>(row.output.size()), static_cast<int>(row.source.size()))});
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
        run.frame.texts[TInput::edtExceptFile2] = run.dir.WriteLines("known.txt", row.exclude);
        ExtractNewAddresses(run.frame);
        EXPECT_EQ(ReadLines(run.Out()), row.output);
        int input = 0;
        for (const Lines& source : row.sources)
            input += static_cast<int>(source.size());
        EXPECT_EQ(run.frame.infos, Lines{Report(static_cast<int>(row.output.size()), input)});
    }
}

TEST(ExtractNewAddresses, IsTheExcludeListOutputReversed)
{
    const Lines source = {"a@x", "B@y", "c@z", "A@X", "d@w", "b@y "};
    const Lines exclude = {"b@Y", "d@w"};
    FilterRun exclusion({source}), extraction({source});
    exclusion.frame.texts[TInput::edtExceptFile] = exclusion.dir.WriteLines("e.txt", exclude);
    extraction.frame.texts[TInput::edtExceptFile2] = extraction.dir.WriteLines("e.txt", exclude);
    ExcludeList(exclusion.frame);
    ExtractNewAddresses(extraction.frame);
    Lines reversed = ReadLines(exclusion.Out());
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(ReadLines(extraction.Out()), reversed);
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
        run.frame.texts[TInput::edtGet] = row.box;
        ExtractContaining(run.frame);
        EXPECT_EQ(ReadLines(run.Out()), row.output);
        EXPECT_EQ(run.frame.texts[TInput::edtGet], row.boxAfter);
        EXPECT_EQ(run.frame.infos,
                  Lines{Report(static_cast<int>(row.output.size()), static_cast<int>(row.source.size()))});
    }
}

TEST(ExtractContaining, ReplacesTheOutputWhenNothingWasGathered)
{
    FilterRun run({Lines{}});
    run.dir.Write("out.txt", "stale\r\n");
    run.frame.texts[TInput::edtGet] = "a";
    ExtractContaining(run.frame);
    EXPECT_EQ(ReadBytes(run.Out()), "");
    EXPECT_EQ(run.frame.infos, Lines{Report(0, 0)});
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
        run.frame.texts[TInput::Edit2] = row.suffix;
        AppendSuffix(run.frame);
        EXPECT_EQ(ReadLines(run.Out()), row.output);
        const int count = static_cast<int>(row.source.size());
        EXPECT_EQ(run.frame.infos, Lines{Report(count, count)});
    }
}

// The walks over the list let the window repaint as gathering does: at 4000, 2000 and 0.
TEST(FilterWalks, YieldEvery2000Lines)
{
    const struct {
        const char* name;
        void (*run)(TRunFrame&);
    } ops[] = {{"exclude", ExcludeList},     {"delete", DeleteByKeywords},      {"one per domain", OnePerDomain},
               {"new", ExtractNewAddresses}, {"containing", ExtractContaining}, {"suffix", AppendSuffix}};
    for (const auto& op : ops) {
        SCOPED_TRACE(op.name);
        FilterRun run({Lines(4001, "a@x.test")});
        run.frame.texts[TInput::edtExceptFile] = run.frame.texts[TInput::edtExceptFile2] =
            run.dir.WriteLines("e.txt", {"b"});
        op.run(run.frame);
        EXPECT_EQ(run.frame.YieldCount(), 6); // three while gathering, three in the walk
    }
}
