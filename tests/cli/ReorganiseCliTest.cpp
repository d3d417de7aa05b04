/*
 * Drives the reorganising operations of listora-cli through runCliWith, each case in its own
 * TempDir so that no files carry over. The ordering operations are checked three ways: exit
 * status, the lines of the output file, and the report on standard output. split-output is checked
 * for its numbered files, its default size, its refusal of bad --lines values before anything is
 * written, and its failure on a part that cannot be written.
 */
#include "fakes/CliRunner.h"
#include "fakes/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

using listora::testing::CliResult;
using listora::testing::fileExists;
using listora::testing::readLines;
using listora::testing::runCliWith;
using listora::testing::TempDir;

namespace {

using Lines = std::vector<std::string>;

// Builds the expected report of an ordering run, with the output count first and the source count
// second; the remove-duplicates row below gives reportLine(3, 5).
std::string reportLine(int output, int input)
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
    // The sort-addresses row shows ordering without regard to case that keeps source order among
    // equal keys (A before a, B before b). The remove-duplicates row keeps, for each
    // case-insensitive group, its last occurrence at that occurrence's place: b,A,a,B,c gives
    // a,B,c.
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
            runCliWith({row.operation, dir.writeLines("a.txt", row.source), "-o", dir.path("out.txt")});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(readLines(dir.path("out.txt")), row.output);
        EXPECT_EQ(run.out, reportLine(static_cast<int>(row.output.size()), static_cast<int>(row.source.size())));
    }
}

TEST(ReorganiseCli, SplitsIntoNumberedFiles)
{
    TempDir dir;
    const std::string source = dir.writeLines("a.txt", {"1", "2", "3", "4", "5", "6", "7", "8"});
    // The -o name loses its extension and gets a number plus .txt; 8 lines at 3 per file make 3
    // files of 3, 3 and 2 lines.
    const CliResult run = runCliWith({"split-output", "--lines", "3", source, "-o", dir.path("list.csv")});
    EXPECT_EQ(run.status, 0) << run.err;
    // A split's report carries no counts, unlike the ordering operations.
    EXPECT_EQ(run.out, "整理完成！\n");
    EXPECT_EQ(readLines(dir.path("list1.txt")), (Lines{"1", "2", "3"}));
    EXPECT_EQ(readLines(dir.path("list2.txt")), (Lines{"4", "5", "6"}));
    EXPECT_EQ(readLines(dir.path("list3.txt")), (Lines{"7", "8"}));
    EXPECT_FALSE(fileExists(dir.path("list4.txt")));
    EXPECT_FALSE(fileExists(dir.path("list.csv")));
}

TEST(ReorganiseCli, SplitsBy200000LinesByDefault)
{
    TempDir dir;
    // Two lines fit in one file of the default size, and an -o without an extension still yields
    // out1.txt.
    const CliResult run = runCliWith({"split-output", dir.writeLines("a.txt", {"1", "2"}), "-o", dir.path("out")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(readLines(dir.path("out1.txt")), (Lines{"1", "2"}));
}

TEST(ReorganiseCli, ASplitSizeBelowOneOrNotANumberIsAnInputError)
{
    // Zero, negative, non-numeric, empty, trailing junk, and a value beyond the range of a 32-bit
    // int.
    for (const std::string size : {"0", "-1", "abc", "", "3x", "99999999999"}) {
        SCOPED_TRACE(size);
        TempDir dir;
        const std::string source = dir.writeLines("a.txt", {"1", "2"});
        const CliResult run = runCliWith({"split-output", "--lines", size, source, "-o", dir.path("out.txt")});
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("--lines"), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
        // Only the source remains, so the value is refused before any part file is made.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.folder()), {}), 1); // only the source
    }
}

TEST(ReorganiseCli, NamesASplitFileThatCannotBeWritten)
{
    TempDir dir;
    // A folder in the place of the first part makes it unwritable; the run then fails with status
    // 1 rather than 2, and stops before out2.txt.
    std::filesystem::create_directory(dir.path("out1.txt"));
    const CliResult run =
        runCliWith({"split-output", "--lines", "1", dir.writeLines("a.txt", {"1", "2"}), "-o", dir.path("out.txt")});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(dir.path("out1.txt")), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(fileExists(dir.path("out2.txt")));
}
