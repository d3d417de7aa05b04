// listora-cli in a pipeline: "-" is standard input as a source and standard output as the output.
#include "fakes/CliProcess.h"
#include "fakes/CliRunner.h"
#include "fakes/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using listora::testing::CliResult;
using listora::testing::execListoraCli;
using listora::testing::readBytes;
using listora::testing::runCliWith;
using listora::testing::TempDir;

namespace {

struct Piped {
    int status = -1;
    std::string out, err;
};

std::string drain(int fd)
{
    std::string bytes;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, static_cast<size_t>(n));
    ::close(fd);
    return bytes;
}

// Runs listora-cli with `input` on standard input; standard output goes to `outFd` when given (a
// file opened by the test), otherwise it is captured.
Piped runPiped(const std::vector<std::string>& args, const std::string& input, int outFd = -1)
{
    int in[2], out[2], err[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0 || ::pipe(err) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(in[0], STDIN_FILENO);
        ::dup2(outFd >= 0 ? outFd : out[1], STDOUT_FILENO);
        ::dup2(err[1], STDERR_FILENO);
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]})
            ::close(fd);
        execListoraCli(args);
    }
    for (int fd : {in[0], out[1], err[1]})
        ::close(fd);
    std::thread feeder([&] {
        if (::write(in[1], input.data(), input.size()) < 0) {
            // the program may stop reading early; what it read is what counts
        }
        ::close(in[1]);
    });
    Piped piped;
    std::thread errors([&] { piped.err = drain(err[0]); });
    piped.out = drain(out[0]);
    feeder.join();
    errors.join();
    int status = 0;
    ::waitpid(child, &status, 0);
    piped.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return piped;
}

} // namespace

TEST(CliPipeline, SortsStandardInputToStandardOutputWithTheReportBeside)
{
    const Piped run = runPiped({"sort-addresses", "-o", "-", "-"}, "b@x.test\r\nA@x.test\r\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "A@x.test\r\nb@x.test\r\n");
    EXPECT_EQ(run.err, "整理完成！最后输出总个数[2], 原总个数[2]！\n");
}

// A file the shell opened for appending keeps what it held: the output is written through the
// descriptor, never put in the file's place.
TEST(CliPipeline, StandardOutputAppendedToAFileKeepsItsContent)
{
    TempDir dir;
    const std::string log = dir.write("log.txt", "earlier\n");
    const int fd = ::open(log.c_str(), O_WRONLY | O_APPEND);
    const Piped run = runPiped({"merge-files", "-", "-o", "-"}, "a@x.test\n", fd);
    ::close(fd);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(readBytes(log), "earlier\na@x.test\r\n");
}

TEST(CliPipeline, OperationsWithoutASingleOutputFileRefuseStandardOutput)
{
    TempDir dir;
    const std::string source = dir.writeLines("a.txt", {"a@x.test"});
    const std::vector<std::string> refused[] = {
        {"split-output", source, "-o", "-"},
        {"delete-by-keywords", "--keywords", "x", source, "-o", "-"},
        {"extract-domains", "--append", source, "-o", "-"},
    };
    for (std::vector<std::string> args : refused) {
        SCOPED_TRACE(args.front());
        args.insert(args.end(), {"--lang", "en"}); // the refusal is said in the run's language
        const CliResult run = runCliWith(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("standard output"), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
}
