// The writer's promises about the files it replaces: what a link, a mode and an owner become, what a
// failure part-way through leaves, and that the named way of staging writes what the unnamed one does.
#include "io/OutputBatch.h"
#include "io/FileIo.h"

#include "fakes/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <fcntl.h>
#include <filesystem>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <string>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace listora {
namespace {

using testing::readBytes;
using testing::TempDir;

ByteProducer bytesOf(std::string text)
{
    return [text = std::move(text)](const ByteSink& sink) { sink(text); };
}

struct stat statusOf(const std::string& path)
{
    struct stat status {
    };
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status;
}

// What the folder holds besides the named files: a staging folder or a temporary file left behind.
std::vector<std::string> leftovers(const std::string& folder, const std::vector<std::string>& expected)
{
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (std::find(expected.begin(), expected.end(), name) == expected.end())
            left.push_back(name);
    }
    return left;
}

TEST(OutputBatch, WritesThroughALinkAndKeepsTheLink)
{
    const TempDir dir;
    const std::string target = dir.write("target.txt", "old\r\n");
    const std::string link = dir.path("link.txt");
    std::filesystem::create_symlink(target, link);

    writeFileAtomically(link, bytesOf("new\r\n"));

    EXPECT_TRUE(S_ISLNK(statusOf(link).st_mode));
    EXPECT_EQ(readBytes(target), "new\r\n");
    EXPECT_EQ(leftovers(dir.folder(), {"target.txt", "link.txt"}), std::vector<std::string>{});
}

TEST(OutputBatch, AReplacedFileKeepsItsModeAndOwner)
{
    const TempDir dir;
    const std::string path = dir.write("out.txt", "old\r\n");
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    // Only a privileged process can give the file another owner, and only one can keep it.
    const bool privileged = ::geteuid() == 0;
    const uid_t owner = privileged ? 4321 : ::geteuid();
    const gid_t group = privileged ? 4321 : ::getegid();
    if (privileged) {
        ASSERT_EQ(::chown(path.c_str(), owner, group), 0);
    }

    writeFileAtomically(path, bytesOf("new\r\n"));

    const struct stat replaced = statusOf(path);
    EXPECT_EQ(replaced.st_mode & 07777, 0640u);
    EXPECT_EQ(replaced.st_uid, owner);
    EXPECT_EQ(replaced.st_gid, group);
    EXPECT_EQ(readBytes(path), "new\r\n");
}

TEST(OutputBatch, ANewFileGetsTheModeTheUmaskLeaves)
{
    const TempDir dir;
    const mode_t previous = ::umask(027);
    writeFileAtomically(dir.path("new.txt"), bytesOf("a\r\n"));
    ::umask(previous);
    EXPECT_EQ(statusOf(dir.path("new.txt")).st_mode & 07777, 0640u);
}

// The files before the one that cannot be put in place are in place; that one and those after it are
// as they were, and nothing of the batch stays behind.
TEST(OutputBatch, ACommitThatFailsPartWayLeavesTheRestAsTheyWere)
{
    const TempDir dir;
    const std::string first = dir.write("first.txt", "old first\r\n");
    const std::string blocked = dir.path("blocked.txt");
    const std::string last = dir.write("last.txt", "old last\r\n");
    {
        OutputBatch batch;
        batch.stage(first, bytesOf("new first\r\n"));
        batch.stage(blocked, bytesOf("new blocked\r\n"));
        batch.stage(last, bytesOf("new last\r\n"));
        std::filesystem::create_directory(blocked); // a file cannot replace a folder
        try {
            batch.commit();
            FAIL() << "the commit succeeded";
        } catch (const FileError& error) {
            EXPECT_EQ(error.path(), blocked);
        }
        ASSERT_EQ(batch.written().size(), 1u);
        EXPECT_EQ(batch.written()[0].path, first);
    }
    EXPECT_EQ(readBytes(first), "new first\r\n");
    EXPECT_TRUE(std::filesystem::is_directory(blocked));
    EXPECT_EQ(readBytes(last), "old last\r\n");
    EXPECT_EQ(leftovers(dir.folder(), {"first.txt", "blocked.txt", "last.txt"}), std::vector<std::string>{});
}

// A file placed before the others is put in place first, though it was staged last.
TEST(OutputBatch, AFilePlacedBeforeTheOthersGoesInPlaceFirst)
{
    const TempDir dir;
    const std::string blocked = dir.path("blocked.txt");
    const std::string first = dir.write("first.txt", "old first\r\n");
    {
        OutputBatch batch;
        batch.stage(blocked, bytesOf("new blocked\r\n"));
        batch.stage(first, bytesOf("new first\r\n"), Placement::BeforeOthers);
        std::filesystem::create_directory(blocked);
        EXPECT_THROW(batch.commit(), FileError);
        ASSERT_EQ(batch.written().size(), 1u);
        EXPECT_EQ(batch.written()[0].path, first);
    }
    EXPECT_EQ(readBytes(first), "new first\r\n");
    EXPECT_EQ(leftovers(dir.folder(), {"first.txt", "blocked.txt"}), std::vector<std::string>{});
}

// Refuses every open with O_TMPFILE, as a file system without unnamed files does.
void refuseUnnamedFiles()
{
    constexpr unsigned kTmpFileBit = 020000000; // __O_TMPFILE, which O_TMPFILE holds besides O_DIRECTORY
    sock_filter program[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_openat, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])), // the flags, low half
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, kTmpFileBit, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EOPNOTSUPP),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog filter{static_cast<unsigned short>(std::size(program)), program};
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) != 0)
        std::_Exit(3);
}

// Where O_TMPFILE is refused, files are staged under a name in a hidden folder: the outputs are the
// same, a replaced file keeps its mode, and the folder goes once the batch is done or dropped.
TEST(OutputBatchDeathTest, StagesUnderANameWhereUnnamedFilesAreRefused)
{
    const TempDir dir;
    const std::string kept = dir.write("kept.txt", "old\r\n");
    ASSERT_EQ(::chmod(kept.c_str(), 0604), 0);
    const auto stageInChild = [&] {
        refuseUnnamedFiles();
        if (::open(dir.folder().c_str(), O_TMPFILE | O_WRONLY, 0600) >= 0 || errno != EOPNOTSUPP)
            std::_Exit(4); // the refusal is not in force: the test would prove nothing
        {
            OutputBatch dropped;
            dropped.stage(kept, bytesOf("dropped\r\n"));
        }
        if (leftovers(dir.folder(), {"kept.txt"}).size() != 0)
            std::_Exit(5);
        OutputBatch batch;
        batch.stage(kept, bytesOf("new\r\n"));
        batch.stage(dir.path("fresh.txt"), bytesOf("fresh\r\n"));
        if (leftovers(dir.folder(), {"kept.txt"}).size() != 1) // the staging folder, while staged
            std::_Exit(6);
        batch.commit();
        std::_Exit(0);
    };
    EXPECT_EXIT(stageInChild(), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(readBytes(kept), "new\r\n");
    EXPECT_EQ(statusOf(kept).st_mode & 07777, 0604u);
    EXPECT_EQ(readBytes(dir.path("fresh.txt")), "fresh\r\n");
    EXPECT_EQ(leftovers(dir.folder(), {"kept.txt", "fresh.txt"}), std::vector<std::string>{});
}

} // namespace
} // namespace listora
