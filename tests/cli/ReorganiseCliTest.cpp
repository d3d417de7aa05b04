#include "fakes/CliRunner.h"
#include "fakes/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

using listora::testing::CliResult;
using listora::testing::FileExists;
using listora::testing::ReadLines;
using listora::testing::RunCliWith;
using listora::testing::TempDir;

namespace {

using Lines = std::vector<std::string>;

std::string ReportLine(int output, int input)
{
    return "整理完成！最后输出总个数[" + std::to_string(output) + "], 原总个数[" + std::to_string(input) + "]！\n";
}

} // namespace

TEST(ReorganiseCli, RunsTheOrderingOperations)
{
    struct Row {
        const char* operation;
        Lines source, output;
    };
    const Row rows[] = {
        {"group-by-domain", {"b@y", "a@x", "c@x"}, {"c@x", "a@x", "b@y"}},
        {"group-by-domain", {"a@x", "b@x", "c@x", "d@x"}, {"c@x", "d@x", "a@x", "b@x"}},
        {"sort-addresses", {"B", "b", "A", "a"}, {"A", "a", "B", "b"}},
        {"remove-duplicates", {"b", "A", "a", "B", "c"}, {"a", "B", "c"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.operation);
        TempDir dir;
        const CliResult run =
            RunCliWith({row.operation, dir.WriteLines("a.txt", row.source), "-o", dir.Path("out.txt")});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(ReadLines(dir.Path("out.txt")), row.output);
        EXPECT_EQ(run.out, ReportLine(static_cast<int>(row.output.size()), static_cast<int>(row.source.size())));
    }
}

TEST(ReorganiseCli, SplitsIntoNumberedFiles)
{
    TempDir dir;
    const std::string source = dir.WriteLines("a.txt", {"1", "2", "3", "4", "5", "6", "7", "8"});
    const CliResult run = RunCliWith({"split-output", "--lines", "3", source, "-o", dir.Path("list.csv")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "整理完成！\n");
    EXPECT_EQ(ReadLines(dir.Path("list1.txt")), (Lines{"1", "2", "3"}));
    EXPECT_EQ(ReadLines(dir.Path("list2.txt")), (Lines{"4", "5", "6"}));
    EXPECT_EQ(ReadLines(dir.Path("list3.txt")), (Lines{"7", "8"}));
    EXPECT_FALSE(FileExists(dir.Path("list4.txt")));
    EXPECT_FALSE(FileExists(dir.Path("list.csv")));
}

TEST(ReorganiseCli, SplitsBy200000LinesByDefault)
{
    TempDir dir;
    const CliResult run = RunCliWith({"split-output", dir.WriteLines("a.txt", {"1", "2"}), "-o", dir.Path("out")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadLines(dir.Path("out1.txt")), (Lines{"1", "2"}));
}

TEST(ReorganiseCli, ASplitSizeBelowOneOrNotANumberIsAnInputError)
{
    for (const std::string size : {"0", "-1", "abc", "", "3x", "99999999999"}) {
        SCOPED_TRACE(size);
        TempDir dir;
        const std::string source = dir.WriteLines("a.txt", {"1", "2"});
        const CliResult run = RunCliWith({"split-output", "--lines", size, source, "-o", dir.Path("out.txt")});
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("--lines"), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Folder()), {}), 1); // only the source
    }
}

TEST(ReorganiseCli, NamesASplitFileThatCannotBeWritten)
{
    TempDir dir;
    std::filesystem::create_directory(dir.Path("out1.txt"));
    const CliResult run =
        RunCliWith({"split-output", "--lines", "1", dir.WriteLines("a.txt", {"1", "2"}), "-o", dir.Path("out.txt")});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(dir.Path("out1.txt")), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(FileExists(dir.Path("out2.txt")));
}
