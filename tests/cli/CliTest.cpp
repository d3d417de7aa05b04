/*
 * Drives the command-line front end through runCliWith and checks its exit status, its standard
 * output and error, and the files left behind. A run that works gives 0 and the report on standard
 * output. Input problems give 2 with nothing written. Write failures give 1 with the file's path
 * on standard error. A cancelled run gives 130 and leaves every file as it was. TerminalProgress
 * lets a test hand the runner a cancel flag.
 */
#include "cli/TerminalProgress.h"

#include "fakes/CliRunner.h"
#include "fakes/TempDir.h"

#include <gtest/gtest.h>

#include <atomic>

using namespace listora;
using listora::testing::CliResult;
using listora::testing::fileExists;
using listora::testing::fileNames;
using listora::testing::readBytes;
using listora::testing::runCliWith;
using listora::testing::TempDir;

TEST(Cli, MergesTheOverviewExample)
{
    TempDir dir;
    const std::string a = dir.writeLines("a.txt", {"b@x.test", "A@y.test"});
    const std::string c = dir.writeLines("c.txt", {"a@y.test", "c@z.test"});
    const CliResult run = runCliWith({"merge-files", a, c, "-o", dir.path("out.txt")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "整理完成！最后输出总个数[4], 原总个数[4]！\n");
    EXPECT_EQ(readBytes(dir.path("out.txt")), "b@x.test\r\nA@y.test\r\na@y.test\r\nc@z.test\r\n");
}

TEST(Cli, ReportsInputProblemsWithStatus2)
{
    TempDir dir;
    // With neither sources nor output given, both refusals are printed, the source one first, each
    // on its own line.
    CliResult run = runCliWith({"merge-files"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "源地址地址为空！\n输出地址为空！\n");
    EXPECT_EQ(run.out, "");

    // count-addresses needs no output path and reports only on standard output.
    run = runCliWith({"count-addresses", dir.writeLines("a.txt", {"a", "b"})});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "总数为[2]个！\n");

    // An unknown operation and an unknown option are both input problems.
    EXPECT_EQ(runCliWith({"no-such-operation"}).status, 2);
    EXPECT_EQ(runCliWith({"merge-files", "--bogus"}).status, 2);
}

TEST(Cli, ReportsWriteFailuresWithStatus1)
{
    TempDir dir;
    const std::string a = dir.writeLines("a.txt", {"a"});
    // Neither a folder that does not exist nor a device that refuses writes can take the output;
    // both are write failures, not refusals.
    for (const std::string& out : {dir.path("missing/out.txt"), std::string("/dev/full")}) {
        const CliResult run = runCliWith({"merge-files", a, "-o", out});
        EXPECT_EQ(run.status, 1) << out;
        EXPECT_NE(run.err.find(out), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

// Ctrl+C ends the run as a shell expects of it, and whatever it was writing is left as it was.
TEST(Cli, ACancelledRunExitsWith130AndReplacesNothing)
{
    TempDir dir;
    const std::string out = dir.write("out.txt", "old\r\n");
    // The flag is set before the run starts, so the first progress check stops it.
    const std::atomic<bool> cancel{true};
    TerminalProgress progress(-1, cancel); // no terminal: nothing is drawn
    const CliResult run = runCliWith({"sort-addresses", dir.writeLines("a.txt", {"b", "a"}), "-o", out}, &progress);
    EXPECT_EQ(run.status, 130);
    EXPECT_EQ(run.err, "整理已取消！\n");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(readBytes(out), "old\r\n");
    // Only the two files that were there remain: no temporary file is left behind.
    EXPECT_EQ(fileNames(dir.folder()), (std::vector<std::string>{"a.txt", "out.txt"}));
}

TEST(Cli, HelpListsEveryOperation)
{
    const CliResult run = runCliWith({"--help"});
    EXPECT_EQ(run.status, 0);
    // The check is only that each operation name appears somewhere in the help text.
    for (const char* name :
         {"merge-files", "group-by-domain", "sort-addresses", "split-output", "remove-duplicates", "exclude-list",
          "delete-by-keywords", "append-suffix", "extract-from-text", "to-upper-case", "to-lower-case",
          "strip-illegal-chars", "extract-user-names", "extract-domains", "drop-invalid-addresses", "count-addresses",
          "one-per-domain", "extract-new-addresses", "extract-containing"})
        EXPECT_NE(run.out.find(name), std::string::npos) << name;
}

// A language file whose texts would not format their numbers is refused before anything is written.
TEST(Cli, RefusesALanguageFileWithTextsThatDoNotFit)
{
    TempDir dir;
    // The All and Fisn6 texts are refused. The error names both keys, for operations that write
    // files and for count-addresses, which writes none.
    const std::string lang = dir.write("ToolsBig5.ini", "[ToolsFrm]\r\nAll=%s%s%n\r\nFisn6=%s%n\r\n");
    const std::string source = dir.writeLines("a.txt", {"x@example.com"});
    for (const char* operation : {"count-addresses", "merge-files", "extract-from-text", "sort-addresses"}) {
        SCOPED_TRACE(operation);
        const CliResult run = runCliWith({operation, "--lang", lang, source, "-o", dir.path("out.txt")});
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("Fisn6 All"), std::string::npos) << run.err;
        EXPECT_FALSE(fileExists(dir.path("out.txt")));
    }
}
