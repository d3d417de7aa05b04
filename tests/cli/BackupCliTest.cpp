// --backup keeps the file an output replaces, as cp and mv do.
#include "fakes/CliRunner.h"
#include "fakes/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

using listora::testing::CliResult;
using listora::testing::readBytes;
using listora::testing::runCliWith;
using listora::testing::TempDir;

namespace {

// Gives 0 when stat fails, so a missing backup never matches a real inode.
ino_t inodeOf(const std::string& path)
{
    struct stat st {
    };
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

TEST(CliBackup, KeepsTheReplacedOutputAsTheSameFile)
{
    TempDir dir;
    const std::string in = dir.writeLines("a.txt", {"b", "a"});
    const std::string out = dir.writeLines("out.txt", {"precious"});
    // Checking this inode against the backup later shows that the replaced file itself was kept,
    // not rewritten as a copy.
    const ino_t oldInode = inodeOf(out);
    const CliResult run = runCliWith({"sort-addresses", in, "-o", out, "--backup"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(readBytes(out + "~"), "precious\r\n");
    EXPECT_EQ(inodeOf(out + "~"), oldInode);
    EXPECT_EQ(readBytes(out), "a\r\nb\r\n");

    // Each numbered run keeps the file it replaces under the next free number, so two runs give
    // .~1~ and then .~2~.
    for (const char* n : {"1", "2"}) {
        const CliResult numbered = runCliWith({"sort-addresses", in, "-o", out, "--backup=numbered"});
        ASSERT_EQ(numbered.status, 0) << numbered.err;
        EXPECT_TRUE(std::filesystem::exists(out + ".~" + n + "~"));
    }
}

// Three lines split two per file give out1.txt and out2.txt; only out1.txt existed before, so only
// it gets a backup.
TEST(CliBackup, EveryFileOfASplitIsKeptAndAWrongWordIsRefused)
{
    TempDir dir;
    const std::string in = dir.writeLines("a.txt", {"a", "b", "c"});
    dir.writeLines("out1.txt", {"old 1"});
    const CliResult split =
        runCliWith({"split-output", in, "--lines", "2", "-o", dir.path("out.txt"), "--backup=simple"});
    ASSERT_EQ(split.status, 0) << split.err;
    EXPECT_EQ(readBytes(dir.path("out1.txt~")), "old 1\r\n");
    EXPECT_FALSE(std::filesystem::exists(dir.path("out2.txt~"))); // it was new

    // An unknown backup word gives status 2, and out1.txt still holds what the split wrote.
    const CliResult wrong = runCliWith({"sort-addresses", in, "-o", dir.path("out1.txt"), "--backup=always"});
    EXPECT_EQ(wrong.status, 2);
    EXPECT_EQ(readBytes(dir.path("out1.txt")), "a\r\nb\r\n");
}

} // namespace
