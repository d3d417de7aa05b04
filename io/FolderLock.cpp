#include "io/FolderLock.h"

#include "io/FileIo.h"
#include "run/Progress.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <unistd.h>

namespace listora {

FolderLock::FolderLock(const std::string& folder)
{
    const char* path = folder.empty() ? "." : folder.c_str();
    m_fd = ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that may be written but not read still takes files, only without a lock or a sync.
    if (m_fd < 0 && errno == EACCES)
        m_fd = ::open(path, O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (m_fd < 0)
        throw FileError(path, errno);
}

FolderLock::~FolderLock()
{
    ::close(m_fd); // frees the lock too
}

void FolderLock::acquire()
{
    if (m_held)
        return;
    constexpr int kLookAgainMs = 50;
    while (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR)
            return; // no locks here (some network file systems): the commit goes on unguarded
        checkpoint(Phase::Waiting, 0, 0);
        ::poll(nullptr, 0, kLookAgainMs);
    }
    m_held = true;
}

bool FolderLock::sync() const
{
    return ::fsync(m_fd) == 0 || errno == EBADF || errno == EINVAL; // EINVAL: a file system without it
}

void FolderLock::release()
{
    if (m_held)
        ::flock(m_fd, LOCK_UN);
    m_held = false;
}

bool lockAtOnce(int fd)
{
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0;
}

} // namespace listora
