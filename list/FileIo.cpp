#include "list/FileIo.h"

#include "list/Progress.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace listora {
namespace {

std::string systemReason(int error)
{
    return std::strerror(error);
}

class FileDescriptor
{
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }
    int release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }

private:
    int m_fd;
};

// Buffers the sink's pieces into large writes; remembers the first error.
class BufferedWriter
{
public:
    explicit BufferedWriter(int fd) : m_fd(fd) { m_buffer.reserve(kChunk); }

    void write(std::string_view bytes)
    {
        if (m_error)
            return;
        if (m_buffer.size() + bytes.size() > kChunk)
            flush();
        if (bytes.size() >= kChunk)
            writeAll(bytes);
        else
            m_buffer.append(bytes);
    }

    int finish()
    {
        flush();
        return m_error;
    }

private:
    static constexpr size_t kChunk = 1 << 20;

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
        }
    }

    int m_fd;
    int m_error = 0;
    std::string m_buffer;
};

int writeThrough(int fd, const std::function<void(const ByteSink&)>& produce)
{
    BufferedWriter writer(fd);
    produce([&writer](std::string_view bytes) { writer.write(bytes); });
    return writer.finish();
}

// The file a write should replace: a symbolic link is followed so the link itself survives.
std::string resolveTarget(const std::string& path)
{
    struct stat st {
    };
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char resolved[PATH_MAX];
        if (::realpath(path.c_str(), resolved))
            return resolved;
    }
    return path;
}

void writeInPlace(const std::string& path, const std::function<void(const ByteSink&)>& produce)
{
    FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC));
    if (fd.get() < 0)
        throw FileError(path, systemReason(errno));
    if (const int error = writeThrough(fd.get(), produce))
        throw FileError(path, systemReason(error));
    if (::close(fd.release()) != 0)
        throw FileError(path, systemReason(errno));
}

// A file or folder that may not be written, or that nobody may write: replacing the file through a
// rename would otherwise get past a mark the user set, and root would get past any.
bool isMarkedReadOnly(const std::string& path, const struct stat& state)
{
    return (state.st_mode & 0222) == 0 || ::access(path.empty() ? "." : path.c_str(), W_OK) != 0;
}

} // namespace

bool regularFileExists(const std::string& path)
{
    struct stat st {
    };
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool readableAsFile(const std::string& path)
{
    struct stat st {
    };
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

void adviseLargePages(void* start, size_t size)
{
    constexpr uintptr_t kLargePage = 2 << 20;
    if (size < 2 * kLargePage)
        return;
    const uintptr_t first = (reinterpret_cast<uintptr_t>(start) + kLargePage - 1) & ~(kLargePage - 1);
    const uintptr_t last = (reinterpret_cast<uintptr_t>(start) + size) & ~(kLargePage - 1);
    if (last > first)
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE); // advice only: may be refused
}

std::unique_ptr<char[]> allocateBytes(size_t size)
{
    std::unique_ptr<char[]> bytes(new char[size]);
    adviseLargePages(bytes.get(), size);
    return bytes;
}

FileBytes readFileBytes(const std::string& path)
{
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0)
        throw FileError(path, systemReason(errno));
    struct stat st {
    };
    // Read in pieces, so that a run reading a large file can report progress and be cancelled.
    constexpr size_t kPiece = 16 << 20;
    size_t capacity = 1 << 16;
    uint64_t expected = 0; // unknown for a stream
    if (::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode)) {
        expected = static_cast<uint64_t>(st.st_size);
        capacity = static_cast<size_t>(st.st_size) + 1; // one spare byte shows the end without a reread
    }
    FileBytes file{allocateBytes(capacity), 0};
    for (;;) {
        checkpoint(Phase::Reading, file.size, expected);
        if (file.size == capacity) { // the file grew, or is no regular file
            capacity *= 2;
            std::unique_ptr<char[]> larger = allocateBytes(capacity);
            std::memcpy(larger.get(), file.bytes.get(), file.size);
            file.bytes = std::move(larger);
        }
        const ssize_t n = ::read(fd.get(), file.bytes.get() + file.size, std::min(capacity - file.size, kPiece));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw FileError(path, systemReason(errno));
        if (n == 0)
            break;
        file.size += static_cast<size_t>(n);
    }
    return file;
}

std::string readWholeFile(const std::string& path)
{
    return std::string(readFileBytes(path).view());
}

void writeFileAtomically(const std::string& path, const std::function<void(const ByteSink&)>& produce)
{
    if (path.empty())
        throw FileError(path, systemReason(ENOENT));
    const std::string target = resolveTarget(path);
    struct stat existing {
    };
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode))
        throw FileError(path, systemReason(EISDIR));
    if (exists && !S_ISREG(existing.st_mode)) {
        writeInPlace(target, produce); // never replace a device or a pipe by a regular file
        return;
    }

    const size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    if (exists && isMarkedReadOnly(target, existing))
        throw FileError(path, systemReason(EACCES));
    struct stat folderState {
    };
    if (::stat(folder.empty() ? "." : folder.c_str(), &folderState) == 0 && isMarkedReadOnly(folder, folderState))
        throw FileError(path, systemReason(EACCES));
    std::string temporary = folder + "." + name + ".XXXXXX";
    FileDescriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (fd.get() < 0)
        throw FileError(path, systemReason(errno));

    // Removes the temporary file on every path that does not end in the rename.
    struct TemporaryFileGuard {
        const std::string& name;
        bool keep = false;
        ~TemporaryFileGuard()
        {
            if (!keep)
                ::unlink(name.c_str());
        }
    } leftover{temporary};
    auto fail = [&](int error) { throw FileError(path, systemReason(error)); };
    if (exists) {
        ::fchmod(fd.get(), existing.st_mode & 07777);
        if (::fchown(fd.get(), existing.st_uid, existing.st_gid) != 0) {
            // Keeping the owner needs privileges; the content matters more than the owner.
        }
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd.get(), 0666 & ~mask);
    }
    if (const int error = writeThrough(fd.get(), produce))
        fail(error);
    // No fsync on every run: the rename already makes a failed write leave the old file whole, and ext4
    // and btrfs write a file replaced through rename out before the rename itself.
    if (::close(fd.release()) != 0)
        fail(errno);
    if (::rename(temporary.c_str(), target.c_str()) != 0)
        fail(errno);
    leftover.keep = true;
}

} // namespace listora
