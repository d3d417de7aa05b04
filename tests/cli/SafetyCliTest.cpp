// The command line refuses or fails without touching the output whenever a run could lose data, and
// never reports a failure as success.
#include "fakes/CliRunner.h"
#include "fakes/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace listora;
using listora::testing::CliResult;
using listora::testing::fileNames;
using listora::testing::readBytes;
using listora::testing::runCliWith;
using listora::testing::TempDir;

namespace {

using Lines = std::vector<std::string>;

} // namespace

TEST(CliSafety, ASourceThatNamesNoFileIsAnInputErrorAndTheOutputStays)
{
    TempDir dir;
    const std::string out = dir.writeLines("out.txt", {"19 lines of work"});
    const std::string a = dir.writeLines("a.txt", {"a"});
    // Both a missing path and a folder count as a source that names no file.
    for (const std::string& source : {dir.path("nosuch.txt"), dir.folder()}) {
        SCOPED_TRACE(source);
        // A valid first source comes before the bad one, so the output must stay untouched even
        // when part of the input could be read.
        const CliResult run = runCliWith({"merge-files", a, source, "-o", out});
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(source), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(readBytes(out), "19 lines of work\r\n");
    }
    // count-addresses writes no file, but the same check applies to it, and nothing reaches
    // standard output.
    const CliResult count = runCliWith({"count-addresses", dir.path("nosuch.txt")});
    EXPECT_EQ(count.status, 2);
    EXPECT_EQ(count.out, "");
}

TEST(CliSafety, AFileThatCannotBeReadFailsWithItsReasonAndTheOutputStays)
{
    TempDir dir;
    const std::string out = dir.writeLines("out.txt", {"kept"});
    const std::string a = dir.writeLines("a.txt", {"a"});
    struct Row {
        const char* name;
        std::vector<std::string> args;
        int status;
    };
    // /proc/self/mem opens but fails when read from its start, so it stands for an unreadable file
    // and gives status 1; a missing file or a folder is an input error with status 2.
    const Row rows[] = {
        {"source", {"merge-files", a, "/proc/self/mem", "-o", out}, 1},
        {"exclude file unreadable", {"exclude-list", a, "--exclude", "/proc/self/mem", "-o", out}, 1},
        {"exclude file missing", {"exclude-list", a, "--exclude", dir.path("none.txt"), "-o", out}, 2},
        {"exclude file a folder", {"extract-new-addresses", a, "--exclude", dir.folder(), "-o", out}, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const CliResult run = runCliWith(row.args);
        EXPECT_EQ(run.status, row.status);
        EXPECT_NE(run.err.find("”："), std::string::npos) << run.err; // the path, then the system's reason
        EXPECT_EQ(readBytes(out), "kept\r\n");
    }
}

// A stream that never ends is refused as running out of memory, not read until the system gives up.
// The run is made in a child limited to 1 GB of address space, so that the test stays light.
TEST(CliSafety, AnEndlessStreamIsOutOfMemoryNotACrash)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves more address space than the limit allows";
#endif
    TempDir dir;
    const std::string out = dir.writeLines("out.txt", {"kept"});
    const std::string source = dir.writeLines("a.txt", {"a"});
    // The child runs the command line in-process under the memory limit and reports through its
    // exit status alone.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // 1L << 30 is 1 GiB, set as both the soft and the hard limit on address space.
        const rlimit limit{1L << 30, 1L << 30};
        ::setrlimit(RLIMIT_AS, &limit);
        const CliResult run = runCliWith({"exclude-list", source, "--exclude", "/dev/zero", "-o", out});
        const bool named =
            run.err.find("/dev/zero") != std::string::npos && run.err.find("内存不足") != std::string::npos;
        // _Exit skips atexit handlers and stdio flushing, so the child does not run the parent's
        // test teardown; 99 marks an error that named neither /dev/zero nor the out-of-memory
        // text.
        std::_Exit(named ? run.status : 99);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // Running out of memory is a failure with status 1, and the output keeps its old content.
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(readBytes(out), "kept\r\n");
}

TEST(CliSafety, AnyNameTheFileSystemAcceptsCanBeAnOutput)
{
    TempDir dir;
    // 250 characters plus ".txt" make a name of 254 bytes.
    const std::string name = std::string(250, 'n') + ".txt"; // 254 bytes
    const CliResult run = runCliWith({"merge-files", dir.writeLines("a.txt", {"a"}), "-o", dir.path(name)});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(readBytes(dir.path(name)), "a\r\n");
    // Only the source and the output are left in the folder, so writing the output leaves no other
    // file behind.
    EXPECT_EQ(fileNames(dir.folder()), (Lines{"a.txt", name}));
}

TEST(CliSafety, AReportThatCannotBeWrittenIsAFailure)
{
    TempDir dir;
    // /dev/full opens for writing, but every write to it fails, so it stands in for a standard
    // output that cannot take the report.
    std::ofstream full("/dev/full");
    std::ostringstream err;
    const std::string source = dir.writeLines("a.txt", {"a"});
    const char* argv[] = {"listora-cli", "count-addresses", source.c_str(), "--lang", "en"};
    // Calls runCli directly, so the failing stream is passed as its output; argc 5 matches the
    // five entries of argv.
    EXPECT_EQ(runCli(5, argv, full, err), 1);
    EXPECT_NE(err.str().find("standard output"), std::string::npos) << err.str();
}
