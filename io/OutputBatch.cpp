#include "io/OutputBatch.h"

#include "io/CommitJournal.h"
#include "io/FileIo.h"
#include "io/FolderLock.h"
#include "io/TemporaryFiles.h"
#include "run/Progress.h"
#include "text/TextRoutines.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace listora {
namespace {

// How many unnamed files one batch holds open: half of what the process may open. Beyond that the
// oldest get names, so that a run writing thousands of numbered files never runs out of descriptors.
size_t openLimit()
{
    rlimit files{};
    if (::getrlimit(RLIMIT_NOFILE, &files) != 0 || files.rlim_cur == RLIM_INFINITY)
        return 512;
    return std::max<size_t>(16, static_cast<size_t>(files.rlim_cur) / 2);
}

// Buffers the sink's pieces into large writes; remembers the first error.
class BufferedWriter
{
public:
    explicit BufferedWriter(int fd) : m_fd(fd) { m_buffer.reserve(kChunk); }

    void write(std::string_view bytes)
    {
        if (m_error)
            return;
        if (bytes.size() >= kDirect) { // large pieces go out as they are, after what waits, without a copy
            flush();
            writeAll(bytes);
            return;
        }
        if (m_buffer.size() + bytes.size() > kChunk)
            flush();
        m_buffer.append(bytes);
    }

    int finish()
    {
        flush();
        return m_error;
    }

private:
    static constexpr size_t kChunk = 1 << 20;
    static constexpr size_t kDirect = 1 << 16;

    void flush()
    {
        writeAll(m_buffer);
        m_buffer.clear();
    }

    void writeAll(std::string_view bytes)
    {
        while (!m_error && !bytes.empty()) {
            const ssize_t n = ::write(m_fd, bytes.data(), bytes.size());
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                m_error = n < 0 ? errno : EIO;
                return;
            }
            bytes.remove_prefix(static_cast<size_t>(n));
            m_written += static_cast<uint64_t>(n);
        }
        startWriteBack();
    }

    // Every file is synced before it is put in place. Handing each full stretch to the disk as it is
    // written lets the disk work while the run goes on, so that the sync at the end finds little left.
    void startWriteBack()
    {
        if (m_written - m_handedToDisk < kWriteBackStretch)
            return;
        ::sync_file_range(m_fd, static_cast<off_t>(m_handedToDisk), static_cast<off_t>(m_written - m_handedToDisk),
                          SYNC_FILE_RANGE_WRITE);
        m_handedToDisk = m_written;
    }

    static constexpr uint64_t kWriteBackStretch = 1 << 20;

    int m_fd;
    int m_error = 0;
    uint64_t m_written = 0;
    uint64_t m_handedToDisk = 0;
    std::string m_buffer;
};

int writeThrough(int fd, const ByteProducer& produce)
{
    BufferedWriter writer(fd);
    produce([&writer](std::string_view bytes) { writer.write(bytes); });
    return writer.finish();
}

// The file a write should replace: a symbolic link is followed so the link itself survives, and one
// that points at nothing yet is written through to the file it names, as the shell's ">" does.
std::string resolveTarget(const std::string& path)
{
    std::string target = path;
    constexpr int kMostLinks = 40; // as the system's own limit; a loop then fails as it would there
    for (int links = 0; links < kMostLinks; ++links) {
        struct stat st {
        };
        if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return target;
        char resolved[PATH_MAX];
        if (::realpath(target.c_str(), resolved))
            return resolved;
        const ssize_t length = ::readlink(target.c_str(), resolved, sizeof resolved);
        if (length <= 0 || static_cast<size_t>(length) >= sizeof resolved)
            return target;
        const std::string link(resolved, static_cast<size_t>(length));
        target = link.front() == '/' ? link : folderOf(target) + link;
    }
    return target;
}

// Writes the bytes through a descriptor of its own and closes it; FileError naming `path` on failure.
void writeAndClose(const std::string& path, int fd, const ByteProducer& produce)
{
    if (fd < 0)
        throw FileError(path, errno);
    int error = writeThrough(fd, produce);
    if (!error && ::fdatasync(fd) != 0 && errno != EINVAL && errno != EROFS)
        error = errno; // a pipe or a terminal has nothing to sync
    if (::close(fd) != 0 && !error)
        throw FileError(path, errno);
    if (error)
        throw FileError(path, error);
}

// Writes to a descriptor the program was given as it stands: a file behind it is neither truncated
// again nor replaced, so a shell's ">>" keeps what the file held.
void writeToDescriptor(const std::string& path, int given, const ByteProducer& produce)
{
    writeAndClose(path, ::fcntl(given, F_DUPFD_CLOEXEC, 0), produce);
}

// A pipe's writer waits in open for a reader; a signal that interrupts the wait may be a cancel.
void writeInPlace(const std::string& path, const ByteProducer& produce)
{
    int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    while (fd < 0 && errno == EINTR) {
        checkpoint(Phase::Writing, 0, 0);
        fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    }
    writeAndClose(path, fd, produce);
}

// The permissions a new file gets: those the process's umask leaves of rw-rw-rw-.
mode_t newFileMode()
{
    std::ifstream status("/proc/self/status");
    std::string field;
    while (status >> field) {
        if (field == "Umask:") {
            unsigned mask = 022;
            status >> std::oct >> mask;
            return 0666 & ~static_cast<mode_t>(mask);
        }
    }
    const mode_t mask = ::umask(0); // no /proc: read the mask by setting it back at once
    ::umask(mask);
    return 0666 & ~mask;
}

// Why a file or folder may not be written: marked read-only, closed to this process, or on a read-only
// file system; 0 when it may. Replacing the file through a rename would otherwise get past a mark the
// user set, and root would get past any.
int readOnlyReason(const std::string& path, const struct stat& state)
{
    if ((state.st_mode & 0222) == 0)
        return EACCES;
    return ::access(path.empty() ? "." : path.c_str(), W_OK) != 0 ? errno : 0;
}

// Why new files cannot be put in the folder ("" is the current folder), or 0 when they can.
int folderRefusal(const std::string& folder)
{
    struct stat state {
    };
    if (::stat(folder.empty() ? "." : folder.c_str(), &state) != 0)
        return errno;
    if (!S_ISDIR(state.st_mode))
        return ENOTDIR;
    return readOnlyReason(folder, state);
}

} // namespace

bool folderAcceptsNewFiles(const std::string& folder)
{
    return folderRefusal(folder) == 0;
}

// A hidden folder beside the targets for the files that need a name before they are put in place,
// named 0, 1, 2, ... and listed for the signal handlers. Its name holds the run's process id, and the
// run holds a lock on it while it lives, so that a later run can tell it from a dead run's leftover.
// It goes with whatever it still holds.
struct OutputBatch::StagingFolder {
    std::string path; // ends in "/"
    int fd = -1;
    int slot = -1;
    int count = 0;
    JournalMoves moves; // the moves of the commit, written down when there are several

    // Made while the caller holds the target folder's lock, under which dead runs' folders are
    // removed: no run ever takes this one for a leftover before it is locked.
    explicit StagingFolder(const std::string& targetFolder)
    {
        std::string pattern = targetFolder + kStagingFolderPrefix + std::to_string(::getpid()) + "-XXXXXX";
        if (!::mkdtemp(pattern.data()))
            throw std::system_error(errno, std::generic_category());
        path = pattern + "/";
        fd = ::open(pattern.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0 || !lockAtOnce(fd)) {
            const int error = fd < 0 ? errno : ENOLCK;
            if (fd >= 0)
                ::close(fd);
            ::rmdir(pattern.c_str());
            throw std::system_error(error, std::generic_category());
        }
        slot = rememberStagingFolder(pattern.c_str(), fd);
    }
    ~StagingFolder()
    {
        for (int n = 0; n < count; ++n)
            ::unlinkat(fd, std::to_string(n).c_str(), 0); // those already put in place are gone
        removeCommitJournal(fd);
        forgetStagingFolder(slot);
        ::rmdir(path.c_str());
        if (fd >= 0)
            ::close(fd);
    }
    // The path of the next file; counted before it exists, so that a signal never misses it.
    std::string nextName()
    {
        setStagedFileCount(slot, ++count);
        return path + std::to_string(count - 1);
    }
};

// A folder the batch writes into: its commit lock, and its staging folder once one is needed.
struct OutputBatch::TargetFolder {
    FolderLock lock;
    std::unique_ptr<StagingFolder> staging;

    explicit TargetFolder(const std::string& folder) : lock(folder) {}
};

// One file of the batch: an unnamed file still open, or a file named in a staging folder, or a
// device already written in place.
struct OutputBatch::Staged {
    std::string path;   // as the caller gave it, for messages
    std::string target; // the file to replace, links followed
    int fd = -1;
    std::string temporary; // the name of the written file until it is moved into place
    bool done = false;
    bool replaces = false; // a regular file is at the target as the batch commits
    std::string backup;    // where that file is kept

    ~Staged()
    {
        if (fd >= 0)
            ::close(fd);
    }

    // Names an unnamed file in the staging folder and closes it: a close that fails means the bytes
    // may not be whole.
    void name(StagingFolder& folder)
    {
        if (fd < 0)
            return;
        const std::string name = folder.nextName();
        // Through /proc any user may link the file; without /proc, only a privileged one.
        const std::string procPath = "/proc/self/fd/" + std::to_string(fd);
        if (::linkat(AT_FDCWD, procPath.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) != 0 &&
            ::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) != 0)
            throw FileError(path, errno);
        temporary = name;
        const int closed = ::close(fd);
        fd = -1;
        if (closed != 0)
            throw FileError(path, errno);
    }
};

OutputBatch::TargetFolder& OutputBatch::targetFolderOf(const Staged& staged)
{
    const std::string folder = folderOf(staged.target);
    std::unique_ptr<TargetFolder>& target = m_folders[folder];
    if (!target) {
        try {
            target = std::make_unique<TargetFolder>(folder);
        } catch (const FileError& error) {
            m_folders.erase(folder);
            throw FileError(staged.path, error);
        }
    }
    return *target;
}

OutputBatch::StagingFolder& OutputBatch::stagingFolderFor(const Staged& staged)
{
    TargetFolder& folder = targetFolderOf(staged);
    if (!folder.staging) {
        const bool lockedAlready = folder.lock.held();
        folder.lock.acquire();
        try {
            folder.staging = std::make_unique<StagingFolder>(folderOf(staged.target));
        } catch (const std::system_error& error) {
            if (!lockedAlready)
                folder.lock.release();
            throw FileError(staged.path, error.code().value());
        }
        if (!lockedAlready)
            folder.lock.release();
    }
    return *folder.staging;
}

OutputBatch::OutputBatch() : m_openLimit(openLimit()), m_newFileMode(newFileMode())
{
}
OutputBatch::~OutputBatch() = default;

void OutputBatch::stage(const std::string& path, const ByteProducer& produce, Placement placement)
{
    if (path.empty())
        throw FileError(path, ENOENT);
    auto staged = std::make_unique<Staged>();
    staged->path = path;
    if (const int given = descriptorNamedBy(path); given >= 0) {
        writeToDescriptor(path, given, produce);
        staged->done = true;
        keep(std::move(staged), placement);
        return;
    }
    staged->target = resolveTarget(path);
    struct stat existing {
    };
    const bool exists = ::stat(staged->target.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode))
        throw FileError(path, EISDIR);
    if (exists && !S_ISREG(existing.st_mode)) {
        writeInPlace(staged->target, produce); // never replace a device or a pipe by a regular file
        staged->done = true;
        keep(std::move(staged), placement);
        return;
    }
    const std::string folder = folderOf(staged->target);
    if (const int refusal = exists ? readOnlyReason(staged->target, existing) : 0)
        throw FileError(path, refusal);
    if (const int refusal = folderRefusal(folder))
        throw FileError(path, refusal);

    // An unnamed file vanishes by itself however the program ends; a named one lives in the staging
    // folder, which the signal handlers know.
    staged->fd = ::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (staged->fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        std::string name = stagingFolderFor(*staged).nextName();
        staged->fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (staged->fd >= 0)
            staged->temporary = std::move(name);
    }
    if (staged->fd < 0)
        throw FileError(path, errno);
    if (exists) {
        ::fchmod(staged->fd, existing.st_mode & 07777);
        if (::fchown(staged->fd, existing.st_uid, existing.st_gid) != 0) {
            // Keeping the owner needs privileges; the content matters more than the owner.
        }
    } else {
        ::fchmod(staged->fd, static_cast<mode_t>(m_newFileMode));
    }
    if (const int error = writeThrough(staged->fd, produce))
        throw FileError(path, error);
    // On the disk before it replaces anything: a power cut must not leave an empty file in its place.
    if (::fdatasync(staged->fd) != 0)
        throw FileError(path, errno);
    if (!staged->temporary.empty()) {
        const int closed = ::close(staged->fd);
        staged->fd = -1;
        if (closed != 0)
            throw FileError(path, errno);
    }
    m_openFiles += staged->fd >= 0 ? 1 : 0;
    keep(std::move(staged), placement);
    nameOldestWhileTooManyOpen();
}

void OutputBatch::keep(std::unique_ptr<Staged> staged, Placement placement)
{
    if (placement == Placement::AfterOthers) {
        m_staged.push_back(std::move(staged));
        return;
    }
    m_staged.insert(m_staged.begin(), std::move(staged));
    m_oldestOpen = 0; // the oldest open file may now be the first
}

// Names the oldest unnamed files, which closes them, until no more than the limit are open.
void OutputBatch::nameOldestWhileTooManyOpen()
{
    for (; m_openFiles > m_openLimit; --m_openFiles) {
        while (m_staged[m_oldestOpen]->fd < 0)
            ++m_oldestOpen;
        Staged& oldest = *m_staged[m_oldestOpen];
        oldest.name(stagingFolderFor(oldest));
    }
}

void OutputBatch::keepNewFilesAsPrivateAs(const std::vector<std::string>& sources)
{
    for (const std::string& source : sources) {
        struct stat st {
        };
        if (::stat(source.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            m_newFileMode &= 0700 | (st.st_mode & 0077); // the owner keeps what the umask gives
    }
}

// Looks at each target as it is now, just before the renames, and links each regular file there under
// its backup name. A failure takes back the links made so far.
void OutputBatch::backUpReplacedFiles()
{
    for (const std::unique_ptr<Staged>& staged : m_staged) {
        if (staged->done)
            continue;
        struct stat existing {
        };
        staged->replaces = ::stat(staged->target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode);
        if (!staged->replaces || m_backupMode == BackupMode::None)
            continue;
        try {
            staged->backup = makeBackup(staged->target, m_backupMode);
        } catch (const FileError&) {
            for (const std::unique_ptr<Staged>& made : m_staged)
                if (!made->backup.empty()) {
                    ::unlink(made->backup.c_str());
                    made->backup.clear();
                }
            throw;
        }
    }
}

void OutputBatch::commit()
{
    {
        lockFoldersAndRecover();
        for (const std::unique_ptr<Staged>& staged : m_staged)
            if (!staged->done)
                staged->name(stagingFolderFor(*staged));
        const SignalsWaitForCommit signalsWait;
        backUpReplacedFiles();
        journalFoldersOfSeveralFiles();
        moveIntoPlace();
        m_staged.clear();
        m_folders.clear(); // the journals and staging folders go, then the locks
    }
    m_openFiles = 0;
    m_oldestOpen = 0;
}

// Locks each folder written into, in the order of their names so that two runs never wait for each
// other, and finishes there what dead runs left unfinished.
void OutputBatch::lockFoldersAndRecover()
{
    for (const std::unique_ptr<Staged>& staged : m_staged)
        if (!staged->done)
            targetFolderOf(*staged);
    for (auto& [name, folder] : m_folders) {
        folder->lock.acquire();
        recoverDeadCommits(folder->lock.fd());
    }
}

void OutputBatch::journalFoldersOfSeveralFiles()
{
    for (const std::unique_ptr<Staged>& staged : m_staged) {
        if (staged->done)
            continue;
        const size_t folderLength = folderOf(staged->target).size();
        StagingFolder& staging = stagingFolderFor(*staged);
        staging.moves.emplace_back(staged->temporary.substr(staging.path.size()), staged->target.substr(folderLength));
    }
    for (auto& [name, folder] : m_folders) {
        StagingFolder* staging = folder->staging.get();
        if (staging && staging->moves.size() > 1)
            writeCommitJournal(staging->fd, staging->path, staging->moves);
    }
}

namespace {

// A test can stop the program inside a commit, before the last file is moved, to kill it there.
void pauseWhenATestAsks()
{
    const char* seconds = std::getenv("LISTORA_TEST_PAUSE_IN_COMMIT");
    if (seconds && *seconds)
        ::poll(nullptr, 0, std::atoi(seconds) * 1000);
}

} // namespace

void OutputBatch::moveIntoPlace()
{
    size_t left = 0;
    for (const std::unique_ptr<Staged>& staged : m_staged)
        left += staged->done ? 0 : 1;
    for (const std::unique_ptr<Staged>& staged : m_staged) {
        if (!staged->done) {
            if (--left == 0)
                pauseWhenATestAsks();
            if (::rename(staged->temporary.c_str(), staged->target.c_str()) != 0)
                throw FileError(staged->path, errno);
            staged->done = true;
        }
        m_written.push_back({staged->path, staged->replaces, staged->backup});
    }
    // The moves themselves on the disk, once per folder.
    for (auto& [name, folder] : m_folders)
        if (!folder->lock.sync())
            throw FileError(name.empty() ? "." : name, errno);
}

void writeFileAtomically(const std::string& path, const ByteProducer& produce)
{
    OutputBatch batch;
    batch.stage(path, produce);
    batch.commit();
}

} // namespace listora
