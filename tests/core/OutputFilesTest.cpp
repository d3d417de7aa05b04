// What the files a run writes are like beside their sources: as private as the most private source,
// put where a link that points at nothing yet says, and put in place only when no other run is
// putting its files into the same folder.
#include "io/FolderLock.h"
#include "ops/Operations.h"

#include "fakes/Runs.h"
#include "fakes/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace listora;
using listora::testing::readBytes;
using listora::testing::requestFor;
using listora::testing::runNamed;
using listora::testing::TempDir;

namespace {

unsigned modeOf(const std::string& path)
{
    struct stat st {
    };
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

} // namespace

// A new file takes no more permissions for the group and others than the most private source gives;
// a file replaced keeps its own.
TEST(OutputFiles, NewFilesAreNoMoreReadableThanTheMostPrivateSource)
{
    TempDir dir;
    const std::string open = dir.writeLines("open.txt", {"a@x.test"});
    const std::string secret = dir.writeLines("secret.txt", {"b@y.test"});
    ::chmod(open.c_str(), 0644);
    ::chmod(secret.c_str(), 0600);
    const mode_t mask = ::umask(022);
    struct Row {
        const char* operation;
        std::vector<std::string> files;
    };
    const Row rows[] = {
        {"merge-files", {"out.txt"}},
        {"delete-by-keywords", {"out.txt", "out_Del.txt"}},
        {"split-output", {"out1.txt", "out2.txt"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.operation);
        TempDir outputs;
        Request request = requestFor({open, secret}, outputs.path("out.txt"));
        request.keywords = "y.test";
        request.linesPerFile = 1;
        ASSERT_EQ(runNamed(row.operation, request).outcome, Outcome::Done);
        for (const std::string& file : row.files)
            EXPECT_EQ(modeOf(outputs.path(file)), 0600u) << file;
    }
    TempDir outputs;
    const std::string kept = outputs.writeLines("out.txt", {"old"});
    ::chmod(kept.c_str(), 0664);
    ASSERT_EQ(runNamed("merge-files", requestFor({secret}, kept)).outcome, Outcome::Done);
    EXPECT_EQ(modeOf(kept), 0664u);
    ::umask(mask);
}

// As the shell's ">" does, an output that is a link to a file not yet there creates that file; the
// link stays a link.
TEST(OutputFiles, ALinkToNothingYetIsWrittenThrough)
{
    TempDir dir;
    const std::string source = dir.writeLines("a.txt", {"a@x.test"});
    const std::string link = dir.path("out.txt");
    ASSERT_EQ(::symlink("target.txt", link.c_str()), 0);
    ASSERT_EQ(runNamed("merge-files", requestFor({source}, link)).outcome, Outcome::Done);
    struct stat st {
    };
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(readBytes(dir.path("target.txt")), "a@x.test\r\n");
}

namespace {

// Asks the run to stop as soon as it says that it waits for another run.
class CancelWhileWaiting : public ProgressSink
{
public:
    void progressed(Phase phase, uint64_t, uint64_t) override { m_waited = m_waited || phase == Phase::Waiting; }
    bool cancelRequested() const override { return m_waited; }
    bool waited() const { return m_waited; }

private:
    bool m_waited = false;
};

} // namespace

// While another run puts its files into the same folder, a run waits for it, shows that it waits, and
// may be cancelled there, leaving its output as it was.
TEST(OutputFiles, ARunWaitsForAnotherCommitInTheFolderAndMayBeCancelledThere)
{
    TempDir dir;
    const std::string source = dir.writeLines("a.txt", {"new@x.test"});
    const std::string out = dir.writeLines("out.txt", {"old@x.test"});
    FolderLock otherRun(dir.folder());
    otherRun.acquire();
    CancelWhileWaiting sink;
    const Result result = runNamed("merge-files", requestFor({source}, out), &sink);
    EXPECT_TRUE(sink.waited());
    EXPECT_EQ(result.outcome, Outcome::Cancelled);
    EXPECT_EQ(readBytes(out), "old@x.test\r\n");

    otherRun.release();
    EXPECT_EQ(runNamed("merge-files", requestFor({source}, out)).outcome, Outcome::Done);
    EXPECT_EQ(readBytes(out), "new@x.test\r\n");
}
