/*
 * Tests the operations that run against a frame. FakeFrame stands in for the window: tests put
 * input texts under Input ids or call setSources, then call an operation such as
 * mergeFiles(frame). The frame records the input errors, infos, failures, busy state and event
 * order the operation produced, and the tests check these along with the files written. RunScope
 * is the wrapper whose checkInputs validates the inputs before a run. Later tests cover the string
 * helpers and the ASCII-only case conversion.
 */
#include "common/RunFrame.h"
#include "common/TextCase.h"
#include "common/TextRoutines.h"
#include "ops/Ops.h"

#include "fakes/FakeFrame.h"
#include "fakes/Reports.h"
#include "fakes/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace listora;
using listora::testing::FakeFrame;
using listora::testing::fileExists;
using listora::testing::readBytes;
using listora::testing::readLines;
using listora::testing::report;
using listora::testing::TempDir;

namespace {

const std::string kSourceNull = "源地址地址为空！";
const std::string kOutputNull = "输出地址为空！";

// A path that exists as a regular file but whose reading fails, whoever runs the test.
std::string unreadableFile(const TempDir& dir)
{
    // Root ignores a 0 mode, so the chmod trick below would still be readable. A file under /proc
    // is used instead.
    if (::geteuid() == 0)
        return "/proc/self/mem"; // reading it from offset 0 fails even for root
    const std::string path = dir.write("locked.txt", "secret\r\n");
    ::chmod(path.c_str(), 0);
    return path;
}

} // namespace

TEST(CheckInputs, NamesEachMissingInputOnItsOwnLine)
{
    struct Row {
        const char* name;
        std::string sources, out;
        bool requireOutput;
        std::string message; // empty: the check passes
    };
    const Row rows[] = {
        {"both missing", "", "", true, kSourceNull + "\r" + kOutputNull},
        {"blank lines are no sources", " \r\n\t\r\n", "out.txt", true, kSourceNull},
        {"output blank", "a.txt", "  ", true, kOutputNull},
        {"output not required", "a.txt", "", false, ""},
        {"all given", "a.txt", "out.txt", true, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FakeFrame frame;
        frame.texts[Input::edtSourceAddr] = row.sources;
        frame.texts[Input::edtOutAddr] = row.out;
        RunScope run(frame);
        // checkInputs returns true only when no error was reported. A failed check goes to
        // inputErrors, never to infos.
        EXPECT_EQ(run.checkInputs(row.requireOutput), row.message.empty());
        EXPECT_EQ(frame.inputErrors,
                  row.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{row.message});
        EXPECT_TRUE(frame.infos.empty());
    }
}

TEST(MergeFiles, WritesEverySourceLineInOrder)
{
    TempDir dir;
    FakeFrame frame;
    const std::string a = dir.write("a.txt", "b@x.test\r\nA@y.test"); // no final break
    const std::string c = dir.writeLines("c.txt", {"a@y.test", "c@z.test"});
    // The missing file, the folder and the blank entry are skipped, and a listed twice is read
    // twice. That gives 2 + 2 + 2 = 6 lines, and the last line of a is kept though it has no final
    // break.
    frame.setSources({a, dir.path("missing.txt"), dir.folder(), "   ", c, a});
    frame.texts[Input::edtOutAddr] = dir.path("out.txt");
    mergeFiles(frame);
    EXPECT_EQ(readLines(dir.path("out.txt")),
              (std::vector<std::string>{"b@x.test", "A@y.test", "a@y.test", "c@z.test", "b@x.test", "A@y.test"}));
    EXPECT_EQ(frame.infos, std::vector<std::string>{report(6, 6)});
    // There are three yields, one per file actually read, since each has fewer than 2000 lines.
    // idle comes before info, so the busy indicator is cleared before the report shows.
    EXPECT_EQ(frame.events, (std::vector<std::string>{"busy", "yield", "yield", "yield", "idle", "info"}));
}

TEST(MergeFiles, ReplacesASourceNamedAsOutput)
{
    TempDir dir;
    FakeFrame frame;
    const std::string a = dir.write("a.txt", "1\n2\n");
    frame.setSources({a, a});
    frame.texts[Input::edtOutAddr] = a;
    mergeFiles(frame);
    // All sources are read before the output is replaced. Bare "\n" endings come out as "\r\n".
    EXPECT_EQ(readBytes(a), "1\r\n2\r\n1\r\n2\r\n");
}

TEST(MergeFiles, WithNoExistingSourceWritesAnEmptyFile)
{
    TempDir dir;
    FakeFrame frame;
    frame.setSources({dir.path("none.txt")});
    frame.texts[Input::edtOutAddr] = dir.path("out.txt");
    mergeFiles(frame);
    EXPECT_EQ(readBytes(dir.path("out.txt")), "");
    EXPECT_EQ(frame.infos, std::vector<std::string>{report(0, 0)});
}

TEST(MergeFiles, AnEmptyCheckTextLetsABlankSourceListRun)
{
    TempDir dir;
    FakeFrame frame;
    frame.catalogue = Catalogue();
    // With an empty check text, a blank source list raises no input error, so the run goes on and
    // writes an empty output.
    frame.catalogue.setDefaultText("SAddrNull", "");
    frame.texts[Input::edtOutAddr] = dir.path("out.txt");
    mergeFiles(frame);
    EXPECT_TRUE(frame.inputErrors.empty());
    EXPECT_EQ(readBytes(dir.path("out.txt")), "");
    EXPECT_EQ(frame.infos.size(), 1u);
}

TEST(GatherSources, YieldsAtEveryMultipleOf2000)
{
    TempDir dir;
    std::vector<std::string> lines(4001, "x@y.z");
    FakeFrame frame;
    frame.setSources({dir.writeLines("big.txt", lines)});
    frame.texts[Input::edtOutAddr] = dir.path("out.txt");
    mergeFiles(frame);
    EXPECT_EQ(frame.yieldCount(), 3); // before lines 0, 2000 and 4000
}

TEST(RunReport, NamesAnUnwritableOutputInsteadOfTheReport)
{
    TempDir dir;
    // A read-only file and a read-only folder stay as they are, whoever runs the program.
    const std::string readOnlyFile = dir.write("kept.txt", "old\r\n");
    ::chmod(readOnlyFile.c_str(), 0444);
    ::mkdir(dir.path("locked").c_str(), 0555);
    for (const std::string& out :
         {dir.path("no/such/folder/out.txt"), std::string("/dev/full"), readOnlyFile, dir.path("locked/out.txt")}) {
        SCOPED_TRACE(out);
        FakeFrame frame;
        frame.setSources({dir.writeLines("a.txt", {"a"})});
        frame.texts[Input::edtOutAddr] = out;
        mergeFiles(frame);
        EXPECT_TRUE(frame.infos.empty());
        ASSERT_EQ(frame.failures.size(), 1u);
        // rfind(..., 0) == 0 checks that the failure starts with the text naming the output path.
        // The system's reason follows it.
        EXPECT_EQ(frame.failures[0].rfind("无法写入输出文件[" + out + "]：", 0), 0u) << frame.failures[0];
        EXPECT_FALSE(frame.busy);
    }
    EXPECT_EQ(readBytes(readOnlyFile), "old\r\n");
    EXPECT_FALSE(fileExists(dir.path("locked/out.txt")));
}

TEST(RunReport, NamesASourceThatExistsButCannotBeRead)
{
    TempDir dir;
    FakeFrame frame;
    const std::string unreadable = unreadableFile(dir);
    frame.setSources({dir.writeLines("a.txt", {"a"}), unreadable});
    frame.texts[Input::edtOutAddr] = dir.path("out.txt");
    mergeFiles(frame);
    ASSERT_EQ(frame.failures.size(), 1u);
    // The failure first gives the report of what was done, one line read and one written, then
    // "\r" and the read error. The output below still holds "a" from the readable source.
    EXPECT_EQ(frame.failures[0].rfind(report(1, 1) + "\r无法读取源文件[" + unreadable + "]：", 0), 0u)
        << frame.failures[0];
    EXPECT_EQ(readLines(dir.path("out.txt")), std::vector<std::string>{"a"});
}

TEST(RunScope, HidesTheBusyIndicatorWhenTheRunFails)
{
    TempDir dir;
    FakeFrame frame;
    frame.catalogue = Catalogue();
    // The report text "%s%s%n" makes formatting throw FormatError. The busy indicator must still
    // be cleared when the exception leaves the operation.
    frame.catalogue.setDefaultText("All", "%s%s%n");
    frame.setSources({dir.writeLines("a.txt", {"a"})});
    EXPECT_THROW(countAddresses(frame), FormatError);
    EXPECT_FALSE(frame.busy);
    EXPECT_TRUE(frame.infos.empty());
}

TEST(CountAddresses, CountsEveryLineAndNeedsNoOutput)
{
    TempDir dir;
    FakeFrame frame;
    // Blank and non-address lines are counted too, so the count is 4. The missing second source
    // adds nothing, and no output path is needed.
    frame.setSources({dir.writeLines("a.txt", {"a", "", "a", "not an address"}), dir.path("none.txt")});
    countAddresses(frame);
    EXPECT_EQ(frame.infos, std::vector<std::string>{"总数为[4]个！"});
    EXPECT_FALSE(fileExists(dir.path("out.txt")));
}

TEST(TPub, TextRoutines)
{
    // textAfter cuts at the first separator. With no match or an empty separator, it returns the
    // whole text.
    EXPECT_EQ(textAfter("a@b@c", "@"), "b@c");
    EXPECT_EQ(textAfter("abc", "@"), "abc");
    EXPECT_EQ(textAfter("abc@", "@"), "");
    EXPECT_EQ(textAfter("abc", ""), "abc");
    EXPECT_EQ(textBefore("name.txt", ".txt"), "name");
    EXPECT_EQ(textBefore("@x", "@"), "");
    EXPECT_EQ(textBefore("name.txt", ""), "name.txt");
    EXPECT_EQ(withTrailingSlash(""), "");
    EXPECT_EQ(withTrailingSlash("/mail/"), "/mail/");
    EXPECT_EQ(withTrailingSlash("/mail"), "/mail/");
    // The length 8 keeps the leading NUL, which trimmed strips along with the blanks, tabs and
    // line breaks at both ends. The inner blank stays.
    EXPECT_EQ(trimmed(std::string("\0 a b\t\r\n", 8)), "a b");
}

TEST(TextCase, ChangesOnlyAsciiLetters)
{
    EXPECT_EQ(upperAscii("abc@Example.com"), "ABC@EXAMPLE.COM");
    EXPECT_EQ(lowerAscii("ÄBC"), "Äbc");                   // UTF-8: multi-byte bytes are never letters
    EXPECT_EQ(upperAscii("\xB0\x61x"), "\xB0\x61X");       // GBK: trail byte 0x61 is not an 'a'
    EXPECT_EQ(lowerAscii("\xC4\x41\x42"), "\xC4\x41\x62"); // GBK lead C4 protects 0x41, not 0x42
    EXPECT_EQ(upperAscii("\xFF"
                         "a"),
              "\xFF"
              "A"); // 0xFF leads no GBK character
}
