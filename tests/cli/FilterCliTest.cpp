/*
 * Runs each list filter of listora-cli on one small file and checks both the printed report and
 * the output bytes. It then checks the side file that delete-by-keywords writes, and the errors
 * for a bad exclude file. Those errors end the run with status 2 before any output exists.
 */
#include "fakes/CliRunner.h"
#include "fakes/TempDir.h"

#include <gtest/gtest.h>

using namespace listora;
using listora::testing::CliResult;
using listora::testing::fileExists;
using listora::testing::readBytes;
using listora::testing::runCliWith;
using listora::testing::TempDir;

TEST(FilterCli, RunsEachFilterWithItsOption)
{
    TempDir dir;
    const std::string a = dir.writeLines("a.txt", {"b@x.test", "A@y.test", "c@Y.test", "", "spam@z.test"});
    const std::string except = dir.writeLines("except.txt", {"a@Y.TEST", "nobody"});
    const std::string out = dir.path("out.txt");
    // one-per-domain keeps the first address of each domain, treating y.test and Y.test as one,
    // and drops the empty line: 3 of 5. The keyword list is split at commas and trimmed, so "
    // y.test " and "SPAM" match regardless of case.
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
        const CliResult run = runCliWith(row.args);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, row.report);
        EXPECT_EQ(readBytes(out), row.bytes);
    }
}

TEST(FilterCli, DeleteByKeywordsWritesTheDeletedFileBesideTheOutput)
{
    // Lines matching "spam" in any letter case go to out_Del.txt beside out.txt, and are expected
    // there in reverse order of input.
    TempDir dir;
    const std::string a = dir.writeLines("a.txt", {"a@spam.test", "b@x.test", "c@SPAM.test"});
    const CliResult run = runCliWith({"delete-by-keywords", a, "--keywords", "spam", "-o", dir.path("out.txt")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "整理完成！最后输出总个数[1], 原总个数[3]！\n");
    EXPECT_EQ(readBytes(dir.path("out.txt")), "b@x.test\r\n");
    EXPECT_EQ(readBytes(dir.path("out_Del.txt")), "c@SPAM.test\r\na@spam.test\r\n");
}

TEST(FilterCli, AnExcludePathThatNamesNoFileIsAnInputError)
{
    TempDir dir;
    const std::string a = dir.writeLines("a.txt", {"a"});
    const std::string missing = dir.path("missing.txt");
    for (const char* op : {"exclude-list", "extract-new-addresses"}) {
        SCOPED_TRACE(op);
        // A missing --exclude and a path naming no file give two different messages, both with
        // status 2, and out.txt is never created.
        CliResult run = runCliWith({op, a, "-o", dir.path("out.txt")});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "排除地址文件为空，请输入！\n");
        run = runCliWith({op, a, "--exclude", missing, "-o", dir.path("out.txt")});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "无法读取排除地址文件“" + missing + "”：没有这个文件或文件夹\n");
        EXPECT_EQ(run.out, "");
        EXPECT_FALSE(fileExists(dir.path("out.txt")));
    }
}
