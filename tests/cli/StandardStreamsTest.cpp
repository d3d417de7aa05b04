// listora-cli and its standard streams: a closed one never stands for a file the run opened, standard
// input serves every path named "-", an output that is standard output keeps the report off it, and
// a text that cannot be written is a failure.
#include "fakes/CliProcess.h"
#include "fakes/CliRunner.h"
#include "fakes/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <thread>

using listora::runCli;
using listora::testing::CliResult;
using listora::testing::exitStatusOf;
using listora::testing::fileNames;
using listora::testing::readBytes;
using listora::testing::redirect;
using listora::testing::runCliWith;
using listora::testing::startListoraCli;
using listora::testing::TempDir;

// With standard input closed, the run's own output would be the first file it opens and take its
// number: "-" is refused instead, before anything is written, as a source and as an exclude file.
TEST(StandardInput, AClosedOneIsRefusedAndNothingIsWritten)
{
    TempDir dir;
    const std::string out = dir.write("o.txt", "OLD\n");
    const std::string source = dir.writeLines("a.txt", {"a@x.test"});
    const std::vector<std::string> runs[] = {
        {"merge-files", "-", "-o", out},
        {"exclude-list", source, "--exclude", "-", "-o", out},
    };
    for (const std::vector<std::string>& args : runs) {
        SCOPED_TRACE(args.front());
        const std::string err = dir.path("err");
        const pid_t child = startListoraCli(args, [&err] {
            ::close(STDIN_FILENO);
            redirect(STDERR_FILENO, err, O_WRONLY | O_CREAT | O_TRUNC);
        });
        EXPECT_EQ(exitStatusOf(child), 2);
        EXPECT_EQ(readBytes(out), "OLD\n");
        EXPECT_NE(readBytes(err).find("标准输入已关闭"), std::string::npos) << readBytes(err);
    }
}

TEST(StandardInput, ServesAnExcludeFileNamedDash)
{
    TempDir dir;
    const std::string source = dir.writeLines("a.txt", {"a@x.test", "b@x.test", "c@x.test"});
    const std::string exclude = dir.writeLines("exclude.txt", {"b@x.test"});
    const std::string out = dir.path("out.txt");
    const pid_t child = startListoraCli({"exclude-list", source, "--exclude", "-", "-o", out},
                                        [&exclude] { redirect(STDIN_FILENO, exclude, O_RDONLY); });
    EXPECT_EQ(exitStatusOf(child), 0);
    EXPECT_EQ(readBytes(out), "a@x.test\r\nc@x.test\r\n");
}

// "-o /dev/stdout" into a file opened for appending: the file gets the data lines and nothing else.
TEST(StandardOutput, AnOutputThatIsStandardOutputGetsNoReport)
{
    TempDir dir;
    const std::string source = dir.writeLines("a.txt", {"a@x.test"});
    const std::string list = dir.writeLines("list.txt", {"kept@x.test"});
    const std::string err = dir.path("err");
    const pid_t child = startListoraCli({"merge-files", source, "-o", "/dev/stdout"}, [&] {
        redirect(STDOUT_FILENO, list, O_WRONLY | O_APPEND);
        redirect(STDERR_FILENO, err, O_WRONLY | O_CREAT | O_TRUNC);
    });
    EXPECT_EQ(exitStatusOf(child), 0);
    EXPECT_EQ(readBytes(list), "kept@x.test\r\na@x.test\r\n");
    EXPECT_NE(readBytes(err).find("整理完成"), std::string::npos) << readBytes(err);
}

// Help, version, the language template and the completion script each fail with status 1 and the
// system's reason when standard output cannot take them, as the GNU tools do.
TEST(StandardOutput, TextsThatCannotBeWrittenAreAFailure)
{
    const std::vector<std::string> runs[] = {
        {"--version"}, {"--help"}, {"merge-files", "--help"}, {"language-template"}, {"completion"},
    };
    for (const std::vector<std::string>& args : runs) {
        SCOPED_TRACE(args.front() + (args.size() > 1 ? " " + args[1] : ""));
        std::vector<const char*> argv{"listora-cli"};
        for (const std::string& arg : args)
            argv.push_back(arg.c_str());
        std::ofstream full("/dev/full");
        std::ostringstream err;
        EXPECT_EQ(runCli(static_cast<int>(argv.size()), argv.data(), full, err), 1);
        EXPECT_NE(err.str().find("写入失败："), std::string::npos) << err.str();
    }
    // A closed standard output fails the same way.
    EXPECT_EQ(exitStatusOf(startListoraCli({"--version"}, [] { ::close(STDOUT_FILENO); })), 1);
}

// A run writing into a pipe waits for its reader; Ctrl+C meanwhile is a cancel like any other.
TEST(StandardOutput, InterruptWhileWaitingForAPipesReaderIsACancel)
{
    TempDir dir;
    const std::string source = dir.writeLines("a.txt", {"a@x.test"});
    const std::string fifo = dir.path("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const pid_t child = startListoraCli({"merge-files", source, "-o", fifo}, [] {});
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ::kill(child, SIGINT);
    EXPECT_EQ(exitStatusOf(child), 130);
}

// An unknown first word is named, whatever it looks like, and is an input error.
TEST(CommandLine, AnUnknownWordIsNamed)
{
    for (const char* word : {"nosuchop", "--bogus", "-V"}) {
        SCOPED_TRACE(word);
        const CliResult run = runCliWith({word});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, std::string("listora-cli: 未知的操作或选项：") + word + "\n");
        const CliResult english = runCliWith({word, "--lang", "en"});
        EXPECT_EQ(english.err, std::string("listora-cli: unknown operation or option: ") + word + "\n");
    }
}

// count-addresses writes no file: an -o that a script passes is still accepted, but said to be unused,
// and neither its help nor the completion offers it.
TEST(CommandLine, CountingSaysThatItWritesNoFile)
{
    TempDir dir;
    const std::string source = dir.writeLines("a.txt", {"a", "b"});
    const CliResult run = runCliWith({"count-addresses", source, "-o", dir.path("out.txt"), "--lang", "en"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err,
              "listora-cli: count-addresses writes no file; nothing is written to \"" + dir.path("out.txt") + "\"\n");
    EXPECT_FALSE(listora::testing::fileExists(dir.path("out.txt")));

    EXPECT_EQ(runCliWith({"count-addresses", "--help"}).out.find("--out"), std::string::npos);
    const std::string completion = runCliWith({"completion"}).out;
    const size_t countLine = completion.find("count-addresses)");
    ASSERT_NE(countLine, std::string::npos);
    const std::string options = completion.substr(countLine, completion.find('\n', countLine) - countLine);
    EXPECT_EQ(options.find("--out"), std::string::npos) << options;
}

// A split says on standard error how many files it wrote, and names the higher-numbered files of an
// earlier split, which it leaves alone; the report stays as it was.
TEST(CommandLine, SplitNamesItsFilesAndThoseOfAnEarlierRun)
{
    TempDir dir;
    const std::string source = dir.writeLines("a.txt", {"a", "b"});
    for (const char* earlier : {"part3.txt", "part4.txt"})
        dir.writeLines(earlier, {"earlier"});
    const CliResult run = runCliWith({"split-output", "--lines", "1", source, "-o", dir.path("part.txt")});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "整理完成！\n");
    EXPECT_NE(run.err.find("已写入 2 个文件。"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("“" + dir.path("part3.txt") + "”\n“" + dir.path("part4.txt") + "”"), std::string::npos)
        << run.err;
    EXPECT_EQ(fileNames(dir.folder()).size(), 5u); // the source, two parts, two earlier files
}

// Numbered files or a _Del file cannot be made beside a device: such an output is refused.
TEST(CommandLine, FilesBesideADeviceAreRefused)
{
    TempDir dir;
    const std::string source = dir.writeLines("a.txt", {"a@x.test"});
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"split-output", source, "-o", "/dev/null"},
          {"delete-by-keywords", "--keywords", "x", source, "-o", "/dev/null"}}) {
        SCOPED_TRACE(args.front());
        const CliResult run = runCliWith(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("/dev/null"), std::string::npos) << run.err;
    }
    struct stat made {
    };
    EXPECT_NE(::stat("/dev/null1.txt", &made), 0);
    EXPECT_NE(::stat("/dev/null_Del", &made), 0);
}
