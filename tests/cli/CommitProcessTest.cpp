// Putting outputs in place, seen from outside the program: a run killed inside its commit is finished
// or undone by the next run in that folder, two runs writing one output never mix their files, and
// the data is on the disk before it replaces anything.
#include "fakes/CliProcess.h"
#include "fakes/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

using listora::testing::exitStatusOf;
using listora::testing::fileNames;
using listora::testing::readBytes;
using listora::testing::readLines;
using listora::testing::redirect;
using listora::testing::startListoraCli;
using listora::testing::TempDir;

namespace {

using Lines = std::vector<std::string>;

// Starts listora-cli told to stop inside its commit, just before it moves its last file, for as long
// as a test needs to kill it there.
pid_t startPausedInCommit(const std::vector<std::string>& args)
{
    return startListoraCli(args, [] { ::setenv("LISTORA_TEST_PAUSE_IN_COMMIT", "30", 1); });
}

int runToTheEnd(const std::vector<std::string>& args)
{
    return exitStatusOf(startListoraCli(args, [] {}));
}

// Waits until the folder holds a staging folder with a journal in it (or with anything in it, when
// the commit moves one file and needs no journal): the program is inside its commit.
bool waitForCommit(const std::string& folder, const std::string& expected)
{
    for (int tries = 0; tries < 500; ++tries) {
        for (const std::string& name : fileNames(folder))
            if (name.rfind(".listora-", 0) == 0) {
                const Lines inside = fileNames(folder + "/" + name);
                if (std::find(inside.begin(), inside.end(), expected) != inside.end())
                    return true;
            }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

bool holdsLeftover(const std::string& folder)
{
    for (const std::string& name : fileNames(folder))
        if (name.rfind(".listora", 0) == 0)
            return true;
    return false;
}

} // namespace

// Killed between the moves of a split, the files are half old, half new; the next run of any
// operation writing into the folder finishes the moves, and leaves nothing of the dead run behind.
TEST(CommitAfterACrash, ANextRunFinishesTheMovesOfAKilledSplit)
{
    TempDir dir;
    const std::string source = dir.writeLines("new.txt", {"n1", "n2", "n3"});
    for (const char* part : {"part1.txt", "part2.txt", "part3.txt"})
        dir.writeLines(part, {"old"});
    const pid_t child = startPausedInCommit({"split-output", "--lines", "1", source, "-o", dir.path("part.txt")});
    ASSERT_TRUE(waitForCommit(dir.folder(), "journal"));
    ::kill(child, SIGKILL);
    EXPECT_EQ(exitStatusOf(child), 128 + SIGKILL);
    ASSERT_EQ(readLines(dir.path("part3.txt")), Lines{"old"}); // the moment the crash left

    EXPECT_EQ(runToTheEnd({"merge-files", source, "-o", dir.path("other.txt")}), 0);
    EXPECT_EQ(readLines(dir.path("part1.txt")), Lines{"n1"});
    EXPECT_EQ(readLines(dir.path("part2.txt")), Lines{"n2"});
    EXPECT_EQ(readLines(dir.path("part3.txt")), Lines{"n3"});
    EXPECT_FALSE(holdsLeftover(dir.folder()));
}

// Killed before its one move, the run had not replaced anything: the next run removes its copy and
// the old file stays.
TEST(CommitAfterACrash, ANextRunRemovesTheCopyOfARunKilledBeforeItsMove)
{
    TempDir dir;
    const std::string source = dir.writeLines("new.txt", {"new"});
    const std::string out = dir.writeLines("out.txt", {"old"});
    const pid_t child = startPausedInCommit({"merge-files", source, "-o", out});
    ASSERT_TRUE(waitForCommit(dir.folder(), "0"));
    ::kill(child, SIGKILL);
    exitStatusOf(child);
    ASSERT_TRUE(holdsLeftover(dir.folder()));

    EXPECT_EQ(runToTheEnd({"sort-addresses", source, "-o", dir.path("sorted.txt")}), 0);
    EXPECT_EQ(readLines(out), Lines{"old"});
    EXPECT_FALSE(holdsLeftover(dir.folder()));
}

// A second run writing the same numbered files waits for the first to finish its commit, then puts
// its own in place: the parts are all of one run.
TEST(CommitLock, TwoSplitsToOneOutputNeverMixTheirParts)
{
    TempDir dir;
    const std::string first = dir.writeLines("first.txt", {"f1", "f2", "f3"});
    const std::string second = dir.writeLines("second.txt", {"s1", "s2", "s3"});
    const std::string output = dir.path("part.txt");
    const pid_t paused = startListoraCli({"split-output", "--lines", "1", first, "-o", output},
                                         [] { ::setenv("LISTORA_TEST_PAUSE_IN_COMMIT", "1", 1); });
    ASSERT_TRUE(waitForCommit(dir.folder(), "journal"));
    EXPECT_EQ(runToTheEnd({"split-output", "--lines", "1", second, "-o", output}), 0);
    EXPECT_EQ(exitStatusOf(paused), 0);
    EXPECT_EQ(readLines(dir.path("part1.txt")), Lines{"s1"});
    EXPECT_EQ(readLines(dir.path("part2.txt")), Lines{"s2"});
    EXPECT_EQ(readLines(dir.path("part3.txt")), Lines{"s3"});
    EXPECT_FALSE(holdsLeftover(dir.folder()));
}

// As the system call trace shows it: each new file's data is synced before the rename that puts it in
// place, and the folder is synced after the renames.
TEST(CommitDurability, DataIsSyncedBeforeTheRenameAndTheFolderAfter)
{
    if (std::system("strace -V >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "strace is not installed";
    TempDir dir;
    const std::string source = dir.writeLines("a.txt", {"keep@x.test", "drop@y.test"});
    const std::string out = dir.writeLines("out.txt", {"old"});
    const std::string trace = dir.path("trace");
    const pid_t child = ::fork();
    if (child == 0) {
        const std::vector<std::string> args = {"strace",
                                               "-f",
                                               "-qq",
                                               "-e",
                                               "trace=fdatasync,fsync,rename,renameat,renameat2",
                                               "-o",
                                               trace,
                                               LISTORA_CLI,
                                               "delete-by-keywords",
                                               "--keywords",
                                               "y.test",
                                               source,
                                               "-o",
                                               out};
        std::vector<char*> argv;
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        redirect(STDOUT_FILENO, "/dev/null", O_WRONLY);
        ::execvp("strace", argv.data());
        std::_Exit(127);
    }
    exitStatusOf(child);
    const std::string calls = readBytes(trace);
    if (calls.empty())
        GTEST_SKIP() << "strace cannot trace here";
    const size_t lastDataSync = calls.rfind("fdatasync(");
    const size_t firstRename = calls.find("rename(");
    const size_t lastRename = calls.rfind("rename(");
    const size_t lastFolderSync = calls.rfind("fsync(");
    ASSERT_NE(firstRename, std::string::npos) << calls;
    EXPECT_LT(lastDataSync, firstRename) << calls;
    ASSERT_NE(lastFolderSync, std::string::npos) << calls;
    EXPECT_GT(lastFolderSync, lastRename) << calls;
}
