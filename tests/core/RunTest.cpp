#include "run/Run.h"
#include "ops/Operations.h"

#include "fakes/Reports.h"
#include "fakes/Runs.h"
#include "fakes/TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace listora;
using listora::testing::fileExists;
using listora::testing::fileNames;
using listora::testing::readBytes;
using listora::testing::readLines;
using listora::testing::report;
using listora::testing::requestFor;
using listora::testing::runNamed;
using listora::testing::TempDir;

namespace {

using Lines = std::vector<std::string>;

const std::string kSourceNull = "源地址地址为空！";
const std::string kOutputNull = "输出地址为空！";
const std::string kCancelled = "整理已取消！";

// A path that exists as a regular file but whose reading fails, whoever runs the test.
std::string unreadableFile(const TempDir& dir)
{
    if (::geteuid() == 0)
        return "/proc/self/mem"; // reading it from offset 0 fails even for root
    const std::string path = dir.write("locked.txt", "secret\r\n");
    ::chmod(path.c_str(), 0);
    return path;
}

struct Report {
    Phase phase;
    uint64_t done, total;
};

// Records every progress report and, when given a phase, asks the run to stop at the first report of
// that phase. Helper threads of a run may ask whether to stop, so the request is atomic.
class RecordingSink : public ProgressSink
{
public:
    explicit RecordingSink(std::optional<Phase> cancelAt = std::nullopt) : m_cancelAt(cancelAt) {}
    // Asks the run to stop at its first report, whatever its phase.
    struct CancelAtOnce {
    };
    explicit RecordingSink(CancelAtOnce) : m_cancelAtOnce(true) {}

    void progressed(Phase phase, uint64_t done, uint64_t total) override
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_reports.push_back({phase, done, total});
        if (m_cancelAt == phase || m_cancelAtOnce)
            m_cancel = true;
    }
    bool cancelRequested() const override { return m_cancel; }

    std::vector<Report> reports() const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_reports;
    }
    std::vector<Report> reportsOf(Phase phase) const
    {
        std::vector<Report> found;
        for (const Report& report : reports())
            if (report.phase == phase)
                found.push_back(report);
        return found;
    }

private:
    std::optional<Phase> m_cancelAt;
    bool m_cancelAtOnce = false;
    std::atomic<bool> m_cancel{false};
    mutable std::mutex m_mutex;
    std::vector<Report> m_reports;
};

// Distinct addresses in no order, `length` bytes or more each.
Lines shuffledAddresses(int count, size_t length)
{
    Lines lines;
    for (int i = 0; i < count; ++i) {
        std::string line = "User";
        line += std::to_string((i * 7919) % count);
        line += "@Domain";
        line += std::to_string(i % 97);
        line += ".example";
        if (line.size() < length)
            line.insert(4, length - line.size(), i % 2 ? 'x' : 'Y');
        lines.push_back(line);
    }
    return lines;
}

} // namespace

TEST(CheckInputs, NamesEachMissingInputOnItsOwnLine)
{
    struct Row {
        const char* name;
        const char* operation;
        Lines sources;
        std::string out;     // a name in the test folder; blank: no output path
        std::string message; // empty: the run goes on
    };
    const Row rows[] = {
        {"both missing", "merge-files", {}, "", kSourceNull + "\r" + kOutputNull},
        {"blank entries are no sources", "merge-files", {" ", "\t", ""}, "out.txt", kSourceNull},
        {"output blank", "merge-files", {"a.txt"}, "  ", kOutputNull},
        {"output not needed", "count-addresses", {"a.txt"}, "", ""},
        {"all given", "merge-files", {"a.txt"}, "out.txt", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempDir dir;
        dir.writeLines("a.txt", {"a"});
        Request request;
        for (const std::string& source : row.sources)
            request.sources.push_back(source == "a.txt" ? dir.path(source) : source);
        request.outputPath = row.out == "out.txt" ? dir.path(row.out) : row.out;
        const Result result = runNamed(row.operation, request);
        if (row.message.empty()) {
            EXPECT_EQ(result.outcome, Outcome::Done) << result.message;
        } else {
            EXPECT_EQ(result.outcome, Outcome::Refused);
            EXPECT_EQ(result.message, row.message);
            EXPECT_TRUE(result.filesWritten.empty());
            EXPECT_EQ(fileNames(dir.folder()), Lines{"a.txt"});
        }
    }
}

TEST(MergeFiles, ReplacesASourceNamedAsOutput)
{
    TempDir dir;
    const std::string a = dir.write("a.txt", "1\n2\n");
    EXPECT_EQ(runNamed("merge-files", requestFor({a, a}, a)).outcome, Outcome::Done);
    EXPECT_EQ(readBytes(a), "1\r\n2\r\n1\r\n2\r\n");
}

// Every entry of the source list must name something to read: one message names all that do not, and
// the output, here one of the sources, keeps its bytes.
TEST(Sources, AnEntryThatNamesNoFileStopsTheRunBeforeAnythingIsWritten)
{
    for (const char* operation : {"merge-files", "sort-addresses", "count-addresses", "split-output"}) {
        SCOPED_TRACE(operation);
        TempDir dir;
        const std::string a = dir.write("a.txt", "old\r\n");
        Request request = requestFor({a, dir.path("a.tx"), "  ", dir.folder(), a + " "}, a);
        request.linesPerFile = 1;
        const Result result = runNamed(operation, request);
        EXPECT_EQ(result.outcome, Outcome::Refused);
        // Each path between quotes, so that the trailing blank of the last one shows.
        EXPECT_EQ(result.message, "以下源地址不是可读取的文件，没有写入任何文件：\r“" + dir.path("a.tx") + "”\r“" +
                                      dir.folder() + "”\r“" + a + " ”");
        EXPECT_TRUE(result.filesWritten.empty());
        EXPECT_EQ(readBytes(a), "old\r\n");
        EXPECT_EQ(fileNames(dir.folder()), Lines{"a.txt"});
    }
}

TEST(MergeFiles, AnEmptyCheckTextLetsABlankSourceListRun)
{
    TempDir dir;
    Catalogue texts;
    texts.setDefaultText("SAddrNull", "");
    const Result result = runNamed("merge-files", requestFor({}, dir.path("out.txt")), texts);
    EXPECT_EQ(result.outcome, Outcome::Done) << result.message;
    EXPECT_EQ(readBytes(dir.path("out.txt")), "");
}

TEST(RunReport, NamesAnUnwritableOutputInsteadOfTheReport)
{
    TempDir dir;
    // A read-only file and a read-only folder stay as they are, whoever runs the program.
    const std::string readOnlyFile = dir.write("kept.txt", "old\r\n");
    ::chmod(readOnlyFile.c_str(), 0444);
    ::mkdir(dir.path("locked").c_str(), 0555);
    const std::string source = dir.writeLines("a.txt", {"a"});
    for (const std::string& out :
         {dir.path("no/such/folder/out.txt"), std::string("/dev/full"), readOnlyFile, dir.path("locked/out.txt")}) {
        SCOPED_TRACE(out);
        const Result result = runNamed("merge-files", requestFor({source}, out));
        EXPECT_EQ(result.outcome, Outcome::Failed);
        EXPECT_EQ(result.message.rfind("无法写入输出文件“" + out + "”：", 0), 0u) << result.message;
        EXPECT_TRUE(result.filesWritten.empty());
    }
    EXPECT_EQ(readBytes(readOnlyFile), "old\r\n");
    EXPECT_FALSE(fileExists(dir.path("locked/out.txt")));
}

TEST(Sources, ASourceThatCannotBeReadStopsTheRunAndIsNamedWithItsReason)
{
    TempDir dir;
    const std::string out = dir.write("out.txt", "old\r\n");
    for (const std::string& unreadable : {unreadableFile(dir), std::string("/proc/self/mem")}) {
        SCOPED_TRACE(unreadable);
        const Result result = runNamed("merge-files", requestFor({dir.writeLines("a.txt", {"a"}), unreadable}, out));
        EXPECT_EQ(result.outcome, Outcome::Failed);
        EXPECT_EQ(result.message.rfind("无法读取源文件“" + unreadable + "”：", 0), 0u) << result.message;
        EXPECT_GT(result.message.size(), ("无法读取源文件“" + unreadable + "”：").size()); // the system's reason
        EXPECT_TRUE(result.filesWritten.empty());
        EXPECT_EQ(readBytes(out), "old\r\n");
    }
}

// A pipe or a device is read as a source like a file.
TEST(Sources, AStreamIsReadLikeAFile)
{
    TempDir dir;
    const std::string fifo = dir.path("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::thread writer([&] { std::ofstream(fifo, std::ios::binary) << "b@x.test\nA@y.test\n"; });
    const Result result = runNamed("sort-addresses", requestFor({fifo, "/dev/null"}, dir.path("out.txt")));
    writer.join();
    EXPECT_EQ(result.outcome, Outcome::Done) << result.message;
    EXPECT_EQ(readBytes(dir.path("out.txt")), "A@y.test\r\nb@x.test\r\n");
}

// A file starting with a UTF-16 byte-order mark is read as UTF-16; a NUL byte is a byte of its line.
TEST(Sources, ReadsUtf16AndKeepsNulBytes)
{
    TempDir dir;
    const std::string littleEndian = dir.write("le.txt", std::string("\xFF\xFE"
                                                                     "a\0@\0x\0\n\0\x2D\x4E\r\0\n\0",
                                                                     16));
    const std::string bigEndian = dir.write("be.txt", std::string("\xFE\xFF\0b\0\n", 6));
    const std::string withNul = dir.write("nul.txt", std::string("c\0d\ne\n", 6));
    const Result result = runNamed("merge-files", requestFor({littleEndian, bigEndian, withNul}, dir.path("out.txt")));
    EXPECT_EQ(result.outcome, Outcome::Done) << result.message;
    EXPECT_EQ(readBytes(dir.path("out.txt")), std::string("a@x\r\n\xE4\xB8\xAD\r\nb\r\nc\0d\r\ne\r\n", 21));
}

TEST(RunReport, ABadTranslatedTextIsAnErrorNamingIt)
{
    TempDir dir;
    Catalogue texts;
    texts.setDefaultText("All", "%s%s%n");
    const Result result = runNamed("count-addresses", requestFor({dir.writeLines("a.txt", {"a"})}), texts);
    EXPECT_EQ(result.outcome, Outcome::Error);
    EXPECT_NE(result.message.find("%s%s%n"), std::string::npos) << result.message;
}

// A cancelled run replaces nothing: the file it was to write keeps its bytes, or stays absent, and
// no temporary file is left beside it. The sort's first checkpoint comes before anything is written;
// the writer's comes with its temporary file open.
TEST(Cancel, LeavesTheOutputAsItWasAndNoTemporaryFile)
{
    // Long lines, so that the output passes the writer's first checkpoint.
    const Lines source = shuffledAddresses(4000, 300);
    for (const Phase phase : {Phase::Sorting, Phase::Writing}) {
        for (const bool outputExists : {true, false}) {
            SCOPED_TRACE(std::string(phase == Phase::Sorting ? "sorting" : "writing") +
                         (outputExists ? ", output exists" : ", no output yet"));
            TempDir dir;
            const std::string in = dir.writeLines("in.txt", source);
            if (outputExists)
                dir.write("out.txt", "old\r\n");
            RecordingSink sink(phase);
            const Result result = runNamed("sort-addresses", requestFor({in}, dir.path("out.txt")), &sink);
            EXPECT_EQ(result.outcome, Outcome::Cancelled);
            EXPECT_EQ(result.message, kCancelled);
            EXPECT_TRUE(result.filesWritten.empty());
            // The run stopped at the very checkpoint that asked it to.
            ASSERT_FALSE(sink.reports().empty());
            EXPECT_EQ(sink.reports().back().phase, phase);
            EXPECT_EQ(sink.reportsOf(phase).size(), 1u);
            if (outputExists) {
                EXPECT_EQ(readBytes(dir.path("out.txt")), "old\r\n");
            }
            EXPECT_EQ(fileNames(dir.folder()), outputExists ? (Lines{"in.txt", "out.txt"}) : Lines{"in.txt"});
        }
    }
}

// Every operation stops at its first checkpoint, whatever file it reads first, and leaves every file
// it would write as it was.
TEST(Cancel, EveryOperationStopsWithoutWriting)
{
    for (const Operation& operation : allOperations()) {
        SCOPED_TRACE(operation.name);
        TempDir dir;
        Request request = requestFor({dir.writeLines("in.txt", {"b@x.test", "a@y.test"})}, dir.path("out.txt"));
        request.excludePath = dir.writeLines("except.txt", {"a@y.test"});
        request.keywords = "x";
        request.linesPerFile = 1;
        request.append = true;
        dir.write("out.txt", "old\r\n");
        dir.write("out_Del.txt", "old\r\n");
        RecordingSink sink{RecordingSink::CancelAtOnce{}};
        const Result result = runOperation(operation, request, listora::testing::defaultCatalogue(), &sink);
        EXPECT_EQ(result.outcome, Outcome::Cancelled);
        EXPECT_EQ(result.message, kCancelled);
        EXPECT_EQ(sink.reports().size(), 1u);
        EXPECT_EQ(readBytes(dir.path("out.txt")), "old\r\n");
        EXPECT_EQ(readBytes(dir.path("out_Del.txt")), "old\r\n");
        EXPECT_EQ(fileNames(dir.folder()), (Lines{"except.txt", "in.txt", "out.txt", "out_Del.txt"}));
    }
}

// Each report stays within its total when the total is known, and reading the sources counts the
// bytes of all of them: the second file's bytes come after the first's.
TEST(Progress, ReportsStayWithinTheirTotalsAndReadingCoversEverySource)
{
    TempDir dir;
    // Enough lines for the sort's helper threads and scan checkpoints, and over 1 MB to write.
    const Lines lines = shuffledAddresses(40000, 36);
    const Lines linesOfA(lines.begin(), lines.begin() + 15000), linesOfB(lines.begin() + 15000, lines.end());
    const std::string a = dir.writeLines("a.txt", linesOfA);
    const std::string b = dir.writeLines("b.txt", linesOfB);
    const uint64_t sizeA = readBytes(a).size();
    const uint64_t total = sizeA + readBytes(b).size();
    Request request = requestFor({a, b}, dir.path("out.txt"));
    request.excludePath = dir.writeLines("except.txt", {"nobody"});
    request.keywords = "domain1";
    std::vector<bool> phaseSeen(kPhaseCount, false); // so that no check below passes for want of reports
    for (const Operation& operation : allOperations()) {
        SCOPED_TRACE(operation.name);
        RecordingSink sink;
        const Result result = runOperation(operation, request, listora::testing::defaultCatalogue(), &sink);
        EXPECT_EQ(result.outcome, Outcome::Done) << result.message;
        for (const Report& report : sink.reports()) {
            phaseSeen[static_cast<size_t>(report.phase)] = true;
            if (report.total > 0) {
                ASSERT_LE(report.done, report.total) << "phase " << static_cast<int>(report.phase);
            }
        }
        const std::vector<Report> reading = sink.reportsOf(Phase::Reading);
        ASSERT_FALSE(reading.empty());
        EXPECT_EQ(reading.back().done, total);
        EXPECT_EQ(reading.back().total, total);
    }
    std::vector<bool> everyPhaseButWaiting(kPhaseCount, true);
    everyPhaseButWaiting[static_cast<size_t>(Phase::Waiting)] = false;
    EXPECT_EQ(phaseSeen, everyPhaseButWaiting);

    // The exclude file is a step of its own, with its own bytes: reading the sources after it starts
    // from nothing rather than from the exclude file's end.
    for (const char* operation : {"exclude-list", "extract-new-addresses"}) {
        SCOPED_TRACE(operation);
        RecordingSink excluding;
        ASSERT_EQ(runNamed(operation, request, &excluding).outcome, Outcome::Done);
        const std::vector<Report> exclude = excluding.reportsOf(Phase::ReadingExclude);
        ASSERT_FALSE(exclude.empty());
        EXPECT_EQ(exclude.back().done, readBytes(request.excludePath).size());
        EXPECT_EQ(excluding.reportsOf(Phase::Reading).back().total, total);
    }

    RecordingSink sink;
    ASSERT_EQ(runNamed("merge-files", request, &sink).outcome, Outcome::Done);
    const std::vector<Report> reading = sink.reportsOf(Phase::Reading);
    ASSERT_FALSE(reading.empty());
    EXPECT_EQ(reading.front().done, 0u);
    bool firstFileRead = false;
    for (size_t i = 0; i < reading.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(reading[i].total, total);
        if (i > 0) {
            EXPECT_GE(reading[i].done, reading[i - 1].done);
        }
        firstFileRead = firstFileRead || reading[i].done == sizeA;
    }
    EXPECT_TRUE(firstFileRead);
}

// A display's figure for a phase never goes back within a run, even when the work reports a smaller
// share (a second pass, a second file), and each phase has its own.
TEST(Progress, TheFigureShownForAPhaseNeverGoesBack)
{
    struct Step {
        Phase phase;
        uint64_t done, total;
        int shown;
    };
    const Step steps[] = {
        {Phase::Reading, 50, 100, 50}, {Phase::Reading, 10, 100, 50},   {Phase::Sorting, 5, 10, 50},
        {Phase::Sorting, 0, 0, 50},    {Phase::Working, 3, 4, 75},      {Phase::Working, 1, 1000, 75},
        {Phase::Reading, 90, 100, 90}, {Phase::Writing, 200, 100, 100},
    };
    PhaseFigures figures;
    for (const Step& step : steps)
        EXPECT_EQ(figures.shown(step.phase, step.done, step.total, 100), step.shown);
}
