/*
 * Records what a finished run wrote and reverses it later: remember stores an lstat identity
 * (device, inode, size, modification time) of each written file and its backup, and undo checks it
 * again before renaming the backup back or unlinking a created file. Each remember first removes
 * the previous run's backups, so the order is run, remember, then at most one undo.
 */
#include "window/LastRunUndo.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace listora {

const char* backupKeepingName(BackupKeeping keeping)
{
    switch (keeping) {
    case BackupKeeping::LastRun:
        return "last";
    case BackupKeeping::All:
        return "all";
    case BackupKeeping::Off:
        return "off";
    }
    return "last";
}

BackupKeeping backupKeepingNamed(std::string_view word)
{
    if (word == "all")
        return BackupKeeping::All;
    if (word == "off")
        return BackupKeeping::Off;
    return BackupKeeping::LastRun;
}

LastRunUndo::Identity LastRunUndo::identityOf(const std::string& path)
{
    struct stat st {
    };
    if (::lstat(path.c_str(), &st) != 0)
        return {};
    // Seconds and nanoseconds join in one count: 2 s and 5 ns give 2000000005.
    return {st.st_dev, st.st_ino, st.st_size, static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
            true};
}

bool LastRunUndo::same(const Identity& a, const Identity& b)
{
    // Two missing files never match, so a vanished file is never taken as unchanged.
    return a.exists && b.exists && a.device == b.device && a.inode == b.inode && a.size == b.size &&
           a.modified == b.modified;
}

// Only a backup that is still the file the window linked goes: a name reused since (by the user, or
// by a later backup) is left alone.
void LastRunUndo::removeBackups()
{
    if (m_keeping == BackupKeeping::All)
        return;
    for (const Kept& file : m_files)
        if (!file.backup.empty() && same(identityOf(file.backup), file.kept))
            ::unlink(file.backup.c_str());
}

void LastRunUndo::remember(const std::vector<WrittenFile>& files)
{
    // Runs while m_files still holds the previous run, so it is that run's backups that go.
    removeBackups();
    m_files.clear();
    for (const WrittenFile& file : files) {
        Kept& kept = m_files.emplace_back();
        kept.path = file.path;
        kept.replaced = file.replaced;
        kept.backup = file.backup;
        kept.written = identityOf(file.path);
        if (!file.backup.empty())
            kept.kept = identityOf(file.backup);
    }
}

bool LastRunUndo::available() const
{
    if (m_files.empty())
        return false;
    for (const Kept& file : m_files)
        if (file.replaced && file.backup.empty())
            return false;
    return true;
}

std::vector<LastRunUndo::Failure> LastRunUndo::undo()
{
    std::vector<Failure> failures;
    for (auto file = m_files.rbegin(); file != m_files.rend(); ++file) {
        if (!same(identityOf(file->path), file->written)) {
            failures.push_back({file->path, 0});
            continue;
        }
        const int done =
            file->replaced ? std::rename(file->backup.c_str(), file->path.c_str()) : ::unlink(file->path.c_str());
        if (done != 0)
            failures.push_back({file->path, errno});
    }
    // The record goes even when some files failed, so a second undo does nothing and the backups
    // of failed files are no longer tracked.
    m_files.clear();
    return failures;
}

} // namespace listora
