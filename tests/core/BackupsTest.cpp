// Backups of replaced files: hard links under GNU names, all made before anything is replaced.
#include "io/Backups.h"
#include "fakes/TempDir.h"
#include "io/FileIo.h"
#include "io/OutputBatch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace listora::testing {
namespace {

ino_t inodeOf(const std::string& path)
{
    struct stat st {
    };
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Replaces `path` with `bytes` in a batch keeping backups in `mode`; returns what the batch says.
CommittedFile replace(const std::string& path, const std::string& bytes, BackupMode mode)
{
    OutputBatch batch;
    batch.keepBackups(mode);
    batch.stage(path, [&bytes](const ByteSink& sink) { sink(bytes); });
    batch.commit();
    return batch.written().front();
}

TEST(Backups, SimpleKeepsTheOldFileItselfUnderATilde)
{
    TempDir dir;
    const std::string out = dir.write("out.txt", "first");
    const ino_t oldInode = inodeOf(out);
    const CommittedFile file = replace(out, "second", BackupMode::Simple);
    EXPECT_TRUE(file.replaced);
    EXPECT_EQ(file.backup, out + "~");
    EXPECT_EQ(readBytes(out + "~"), "first");
    EXPECT_EQ(inodeOf(out + "~"), oldInode); // the same file, not a copy
    EXPECT_EQ(readBytes(out), "second");

    replace(out, "third", BackupMode::Simple); // the next backup takes the place of the last
    EXPECT_EQ(readBytes(out + "~"), "second");
}

TEST(Backups, NumberedCountsOnFromTheHighestAndExistingFollowsWhatIsThere)
{
    TempDir dir;
    const std::string out = dir.write("out.txt", "v1");
    dir.write("out.txt.~01~", "not a backup number");
    dir.write("out.txt.~x~", "nor this");
    EXPECT_EQ(replace(out, "v2", BackupMode::Numbered).backup, out + ".~1~");
    EXPECT_EQ(replace(out, "v3", BackupMode::Existing).backup, out + ".~2~"); // numbered ones are there
    dir.write("out.txt.~9~", "v-old");
    EXPECT_EQ(replace(out, "v4", BackupMode::Numbered).backup, out + ".~10~");
    EXPECT_EQ(readBytes(out + ".~1~"), "v1");
    EXPECT_EQ(readBytes(out + ".~2~"), "v2");
    EXPECT_EQ(readBytes(out + ".~10~"), "v3");

    const std::string plain = dir.write("plain.txt", "p1");
    EXPECT_EQ(replace(plain, "p2", BackupMode::Existing).backup, plain + "~");
}

TEST(Backups, ANewFileOrNoModeKeepsNothing)
{
    TempDir dir;
    const CommittedFile created = replace(dir.path("new.txt"), "x", BackupMode::Simple);
    EXPECT_FALSE(created.replaced);
    EXPECT_EQ(created.backup, "");
    const CommittedFile unkept = replace(dir.path("new.txt"), "y", BackupMode::None);
    EXPECT_TRUE(unkept.replaced);
    EXPECT_EQ(unkept.backup, "");
    EXPECT_FALSE(std::filesystem::exists(dir.path("new.txt~")));
}

// A backup that cannot be made replaces nothing: neither its own file nor any other of the batch, and
// the backups already made for the batch are taken back.
TEST(Backups, ABackupThatCannotBeMadeReplacesNothing)
{
    TempDir dir;
    const std::string a = dir.write("a.txt", "old a");
    const std::string b = dir.write("b.txt", "old b");
    std::filesystem::create_directory(dir.path("b.txt~"));
    OutputBatch batch;
    batch.keepBackups(BackupMode::Simple);
    batch.stage(a, [](const ByteSink& sink) { sink("new a"); });
    batch.stage(b, [](const ByteSink& sink) { sink("new b"); });
    EXPECT_THROW(batch.commit(), FileError);
    EXPECT_EQ(readBytes(a), "old a");
    EXPECT_EQ(readBytes(b), "old b");
    EXPECT_FALSE(std::filesystem::exists(a + "~"));
}

TEST(Backups, ControlWordsAreThoseOfTheGnuTools)
{
    const struct {
        const char* word;
        std::optional<BackupMode> mode;
    } rows[] = {
        {"none", BackupMode::None},         {"off", BackupMode::None},          {"simple", BackupMode::Simple},
        {"never", BackupMode::Simple},      {"numbered", BackupMode::Numbered}, {"t", BackupMode::Numbered},
        {"existing", BackupMode::Existing}, {"nil", BackupMode::Existing},      {"always", std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.word);
        EXPECT_EQ(backupModeNamed(row.word), row.mode);
    }
}

} // namespace
} // namespace listora::testing
