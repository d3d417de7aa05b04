#include "fakes/CliRunner.h"
#include "fakes/TempDir.h"

#include <gtest/gtest.h>

using namespace listora;
using listora::testing::CliResult;
using listora::testing::FileExists;
using listora::testing::ReadBytes;
using listora::testing::RunCliWith;
using listora::testing::TempDir;

TEST(FilterCli, RunsEachFilterWithItsOption)
{
    TempDir dir;
    const std::string a = dir.WriteLines("a.txt", {"b@x.test", "A@y.test", "c@Y.test", "", "spam@z.test"});
    const std::string except = dir.WriteLines("except.txt", {"a@Y.TEST", "nobody"});
    const std::string out = dir.Path("out.txt");
    const struct {
        std::vector<std::string> args;
        std::string report, bytes;
    } rows[] = {
        {{"exclude-list", a, "--exclude", except, "-o", out},
         "整理完成！最后输出总个数[4], 原总个数[5], 排除地址的个数[2]！\n",
         "b@x.test\r\nc@Y.test\r\n\r\nspam@z.test\r\n"},
        {{"extract-new-addresses", a, "--exclude", except, "-o", out},
         "整理完成！最后输出总个数[4], 原总个数[5]！\n",
         "spam@z.test\r\n\r\nc@Y.test\r\nb@x.test\r\n"},
        {{"one-per-domain", a, "-o", out},
         "整理完成！最后输出总个数[3], 原总个数[5]！\n",
         "b@x.test\r\nA@y.test\r\nspam@z.test\r\n"},
        {{"extract-containing", a, "--keywords", " y.test ,SPAM", "-o", out},
         "整理完成！最后输出总个数[3], 原总个数[5]！\n",
         "A@y.test\r\nc@Y.test\r\nspam@z.test\r\n"},
        {{"append-suffix", a, "-o", out},
         "整理完成！最后输出总个数[5], 原总个数[5]！\n",
         "b@x.test,\r\nA@y.test,\r\nc@Y.test,\r\n,\r\nspam@z.test,\r\n"},
        {{"append-suffix", a, "--suffix", "", "-o", out},
         "整理完成！最后输出总个数[5], 原总个数[5]！\n",
         "b@x.test\r\nA@y.test\r\nc@Y.test\r\n\r\nspam@z.test\r\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.args[0]);
        const CliResult run = RunCliWith(row.args);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, row.report);
        EXPECT_EQ(ReadBytes(out), row.bytes);
    }
}

TEST(FilterCli, DeleteByKeywordsWritesTheDeletedFileBesideTheOutput)
{
    TempDir dir;
    const std::string a = dir.WriteLines("a.txt", {"a@spam.test", "b@x.test", "c@SPAM.test"});
    const CliResult run = RunCliWith({"delete-by-keywords", a, "--keywords", "spam", "-o", dir.Path("out.txt")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "整理完成！最后输出总个数[1], 原总个数[3]！\n");
    EXPECT_EQ(ReadBytes(dir.Path("out.txt")), "b@x.test\r\n");
    EXPECT_EQ(ReadBytes(dir.Path("out_Del.txt")), "c@SPAM.test\r\na@spam.test\r\n");
}

TEST(FilterCli, AnExcludePathThatNamesNoFileIsAnInputError)
{
    TempDir dir;
    const std::string a = dir.WriteLines("a.txt", {"a"});
    const std::string missing = dir.Path("missing.txt");
    for (const char* op : {"exclude-list", "extract-new-addresses"}) {
        SCOPED_TRACE(op);
        CliResult run = RunCliWith({op, a, "-o", dir.Path("out.txt")});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "排除地址文件为空，请输入！\n");
        run = RunCliWith({op, a, "--exclude", missing, "-o", dir.Path("out.txt")});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "无法读取排除地址文件[" + missing + "]：No such file or directory\n");
        EXPECT_EQ(run.out, "");
        EXPECT_FALSE(FileExists(dir.Path("out.txt")));
    }
}
