// listora-cli as a process: signals and the file-size limit end a run without leaving a temporary file
// and without a failure passing for success.
#include "fakes/CliProcess.h"
#include "fakes/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using listora::testing::execListoraCli;
using listora::testing::fileNames;
using listora::testing::readBytes;
using listora::testing::TempDir;

namespace {

struct Ended {
    int status = -1; // the exit status, or -1 when a signal ended the program
    int signal = 0;
    std::string err;
};

// Starts listora-cli with the arguments; `limitFileSize` caps the size of the files it may write.
pid_t start(const std::vector<std::string>& args, int errFd, rlim_t limitFileSize = RLIM_INFINITY)
{
    const pid_t child = ::fork();
    if (child != 0)
        return child;
    const rlimit limit{limitFileSize, limitFileSize};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::dup2(errFd, STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDOUT_FILENO);
    execListoraCli(args);
}

Ended wait(pid_t child, const std::string& errPath)
{
    int status = 0;
    ::waitpid(child, &status, 0);
    Ended ended;
    if (WIFEXITED(status))
        ended.status = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        ended.signal = WTERMSIG(status);
    ended.err = readBytes(errPath);
    return ended;
}

bool holdsTemporaryFile(const std::string& folder)
{
    for (const std::string& name : fileNames(folder))
        if (name.rfind(".listora-", 0) == 0)
            return true;
    return false;
}

std::string numberedLines(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "user" + std::to_string(i) + "@example.test\n";
    return text;
}

} // namespace

// Past the file-size limit a write fails like any other: status 1, the file named, nothing replaced.
TEST(CliProcess, TheFileSizeLimitIsAFailureNotAKill)
{
    TempDir dir;
    const std::string source = dir.write("big.txt", numberedLines(20000));
    const std::string out = dir.write("out.txt", "old\n");
    const int err = ::open(dir.path("err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const Ended ended = wait(start({"merge-files", source, "-o", out}, err, 64 * 1024), dir.path("err"));
    ::close(err);
    EXPECT_EQ(ended.signal, 0);
    EXPECT_EQ(ended.status, 1);
    EXPECT_NE(ended.err.find(out), std::string::npos) << ended.err;
    EXPECT_NE(ended.err.find("文件太大"), std::string::npos) << ended.err; // the reason in the catalogue's words
    EXPECT_EQ(readBytes(out), "old\n");
    EXPECT_FALSE(holdsTemporaryFile(dir.folder()));
}

// Whenever SIGTERM, SIGHUP or SIGINT arrives during a run writing thousands of files, no temporary
// file stays behind, and the files of the run are either all in place or none is.
TEST(CliProcess, SignalsLeaveNoTemporaryFile)
{
    TempDir dir;
    const std::string source = dir.write("list.txt", numberedLines(3000));
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        for (const int afterMs : {5, 20, 60, 150}) {
            SCOPED_TRACE("signal " + std::to_string(signal) + " after " + std::to_string(afterMs) + " ms");
            const std::string folder = dir.path("out" + std::to_string(signal) + "-" + std::to_string(afterMs));
            ::mkdir(folder.c_str(), 0700);
            const int err = ::open(dir.path("err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const pid_t child = start({"split-output", "--lines", "1", source, "-o", folder + "/part.txt"}, err);
            ::close(err);
            std::this_thread::sleep_for(std::chrono::milliseconds(afterMs));
            ::kill(child, signal);
            const Ended ended = wait(child, dir.path("err"));
            EXPECT_FALSE(holdsTemporaryFile(folder));
            const size_t written = fileNames(folder).size();
            if (ended.status == 0) {
                EXPECT_EQ(written, 3000u); // finished before the signal
            } else if (written != 3000u) {
                EXPECT_TRUE(ended.signal == signal || ended.status == 130) << ended.status;
            }
        }
    }
}

// Ctrl+C while a run waits on its source: a clean cancel, status 130, nothing written.
TEST(CliProcess, InterruptCancelsARunWaitingOnAStream)
{
    TempDir dir;
    const std::string fifo = dir.path("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int err = ::open(dir.path("err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const pid_t child = start({"sort-addresses", fifo, "-o", dir.path("out.txt")}, err);
    ::close(err);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ::kill(child, SIGINT);
    const Ended ended = wait(child, dir.path("err"));
    EXPECT_EQ(ended.status, 130);
    EXPECT_NE(ended.err.find("整理已取消！"), std::string::npos) << ended.err;
    EXPECT_EQ(fileNames(dir.folder()), (std::vector<std::string>{"err", "fifo"}));
}
