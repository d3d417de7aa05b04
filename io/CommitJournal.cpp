#include "io/CommitJournal.h"

#include "io/FileIo.h"
#include "io/FolderLock.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace listora {
namespace {

constexpr char kJournalName[] = "journal";
constexpr char kUnfinishedJournalName[] = "journal.new";

// A name that stays inside its folder: a journal found on disk is not trusted to point elsewhere.
bool isPlainName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos;
}

bool isNumber(std::string_view text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// A file the program itself puts in a staging folder: a numbered output or the journal.
bool isStagedFileName(std::string_view name)
{
    return isNumber(name) || name == kJournalName || name == kUnfinishedJournalName;
}

// Whether a name is one the program gives its staging folders: ".listora-PID-XXXXXX", or
// ".listora-XXXXXX" as earlier versions named them. A folder of the user's own that merely starts
// alike is never taken for one.
bool isStagingFolderName(std::string_view name)
{
    const std::string_view prefix = kStagingFolderPrefix;
    if (name.substr(0, prefix.size()) != prefix)
        return false;
    std::string_view rest = name.substr(prefix.size());
    constexpr size_t kRandomPart = 6; // the XXXXXX of mkdtemp
    if (const size_t dash = rest.find('-'); dash != std::string_view::npos) {
        if (!isNumber(rest.substr(0, dash)))
            return false;
        rest.remove_prefix(dash + 1);
    }
    return rest.size() == kRandomPart && rest.find_first_of("/.-") == std::string_view::npos;
}

// The moves of a journal: names separated by NUL bytes, in pairs. Empty when there is none.
JournalMoves readJournal(int stagingFd)
{
    JournalMoves moves;
    const int fd = ::openat(stagingFd, kJournalName, O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return moves;
    std::string bytes;
    char buffer[1 << 16];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            break;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    std::vector<std::string> names;
    for (size_t start = 0, end; (end = bytes.find('\0', start)) != std::string::npos; start = end + 1)
        names.push_back(bytes.substr(start, end - start));
    for (size_t n = 0; n + 1 < names.size(); n += 2)
        if (isNumber(names[n]) && isPlainName(names[n + 1]))
            moves.emplace_back(names[n], names[n + 1]);
    return moves;
}

bool writeAllTo(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Every name in an open folder but "." and "..".
std::vector<std::string> namesIn(int folderFd)
{
    std::vector<std::string> names;
    const int listing = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0)
        return names;
    DIR* dir = ::fdopendir(listing);
    if (!dir) {
        ::close(listing);
        return names;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            names.emplace_back(name);
    }
    ::closedir(dir);
    return names;
}

// Finishes or undoes a dead run's commit, then removes its staging folder.
void recoverStagingFolder(int folderFd, const std::string& name, int stagingFd)
{
    const JournalMoves moves = readJournal(stagingFd);
    for (const auto& [staged, target] : moves)
        ::renameat(stagingFd, staged.c_str(), folderFd, target.c_str()); // one already moved is gone
    if (!moves.empty())
        ::fsync(folderFd);
    for (const std::string& leftover : namesIn(stagingFd))
        if (isStagedFileName(leftover))
            ::unlinkat(stagingFd, leftover.c_str(), 0);
    ::unlinkat(folderFd, name.c_str(), AT_REMOVEDIR); // stays when it holds anything else
}

} // namespace

void writeCommitJournal(int stagingFd, const std::string& path, const JournalMoves& moves)
{
    std::string bytes;
    for (const auto& [staged, target] : moves) {
        bytes.append(staged).push_back('\0');
        bytes.append(target).push_back('\0');
    }
    // Written under another name and renamed when whole, so that a run finding it never reads half.
    const int fd = ::openat(stagingFd, kUnfinishedJournalName, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        throw FileError(path, errno);
    const bool written = writeAllTo(fd, bytes) && ::fdatasync(fd) == 0;
    const int error = errno;
    ::close(fd);
    if (!written)
        throw FileError(path, error);
    if (::renameat(stagingFd, kUnfinishedJournalName, stagingFd, kJournalName) != 0 || ::fsync(stagingFd) != 0)
        throw FileError(path, errno);
}

void removeCommitJournal(int stagingFd)
{
    ::unlinkat(stagingFd, kJournalName, 0);
    ::unlinkat(stagingFd, kUnfinishedJournalName, 0);
}

void recoverDeadCommits(int folderFd)
{
    for (const std::string& name : namesIn(folderFd)) {
        if (!isStagingFolderName(name))
            continue;
        const int stagingFd = ::openat(folderFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (stagingFd < 0)
            continue;
        struct stat owner {
        };
        if (::fstat(stagingFd, &owner) == 0 && owner.st_uid == ::geteuid() && lockAtOnce(stagingFd))
            recoverStagingFolder(folderFd, name, stagingFd);
        ::close(stagingFd);
    }
}

} // namespace listora
