#include "list/FileIo.h"

#include "list/StringListUnit.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace listora {
namespace {

std::string SystemReason(int error)
{
    return std::strerror(error);
}

class TDescriptor
{
public:
    explicit TDescriptor(int fd) : m_fd(fd) {}
    ~TDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;
    int Get() const { return m_fd; }
    int Release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }

private:
    int m_fd;
};

// Buffers the sink's pieces into large writes; remembers the first error.
class TBufferedWriter
{
public:
    explicit TBufferedWriter(int fd) : m_fd(fd) { m_buffer.reserve(kChunk); }

    void Write(std::string_view bytes)
    {
        if (m_error)
            return;
        if (m_buffer.size() + bytes.size() > kChunk)
            Flush();
        if (bytes.size() >= kChunk)
            WriteAll(bytes);
        else
            m_buffer.append(bytes);
    }

    int Finish()
    {
        Flush();
        return m_error;
    }

private:
    static constexpr size_t kChunk = 1 << 20;

    void Flush()
    {
        WriteAll(m_buffer);
        m_buffer.clear();
    }

    void WriteAll(std::string_view bytes)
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

int WriteThrough(int fd, const std::function<void(const TByteSink&)>& produce)
{
    TBufferedWriter writer(fd);
    produce([&writer](std::string_view bytes) { writer.Write(bytes); });
    return writer.Finish();
}

// The file a write should replace: a symbolic link is followed so the link itself survives.
std::string ResolveTarget(const std::string& path)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char resolved[PATH_MAX];
        if (::realpath(path.c_str(), resolved))
            return resolved;
    }
    return path;
}

void WriteInPlace(const std::string& path, const std::function<void(const TByteSink&)>& produce)
{
    TDescriptor fd(::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC));
    if (fd.Get() < 0)
        throw TFileError(path, SystemReason(errno));
    if (const int error = WriteThrough(fd.Get(), produce))
        throw TFileError(path, SystemReason(error));
    if (::close(fd.Release()) != 0)
        throw TFileError(path, SystemReason(errno));
}

} // namespace

bool RegularFileExists(const std::string& path)
{
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string ReadWholeFile(const std::string& path)
{
    TDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0)
        throw TFileError(path, SystemReason(errno));
    struct stat st {};
    std::string bytes;
    size_t filled = 0;
    if (::fstat(fd.Get(), &st) == 0 && S_ISREG(st.st_mode))
        bytes.resize(static_cast<size_t>(st.st_size) + 1); // one spare byte shows the end without a reread
    for (;;) {
        if (filled == bytes.size())
            bytes.resize(std::max<size_t>(bytes.size() * 2, 1 << 16));
        const ssize_t n = ::read(fd.Get(), bytes.data() + filled, bytes.size() - filled);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw TFileError(path, SystemReason(errno));
        if (n == 0)
            break;
        filled += static_cast<size_t>(n);
    }
    bytes.resize(filled);
    return bytes;
}

void WriteFileAtomically(const std::string& path, const std::function<void(const TByteSink&)>& produce)
{
    if (path.empty())
        throw TFileError(path, SystemReason(ENOENT));
    const std::string target = ResolveTarget(path);
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode))
        throw TFileError(path, SystemReason(EISDIR));
    if (exists && !S_ISREG(existing.st_mode)) {
        WriteInPlace(target, produce); // never replace a device or a pipe by a regular file
        return;
    }

    const size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    std::string temporary = folder + "." + name + ".XXXXXX";
    TDescriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (fd.Get() < 0)
        throw TFileError(path, SystemReason(errno));

    // Removes the temporary file on every path that does not end in the rename.
    struct TLeftover {
        const std::string& name;
        bool keep = false;
        ~TLeftover()
        {
            if (!keep)
                ::unlink(name.c_str());
        }
    } leftover{temporary};
    auto fail = [&](int error) { throw TFileError(path, SystemReason(error)); };
    if (exists) {
        ::fchmod(fd.Get(), existing.st_mode & 07777);
        if (::fchown(fd.Get(), existing.st_uid, existing.st_gid) != 0) {
            // Keeping the owner needs privileges; the content matters more than the owner.
        }
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd.Get(), 0666 & ~mask);
    }
    if (const int error = WriteThrough(fd.Get(), produce))
        fail(error);
    if (::fsync(fd.Get()) != 0)
        fail(errno);
    if (::close(fd.Release()) != 0)
        fail(errno);
    if (::rename(temporary.c_str(), target.c_str()) != 0)
        fail(errno);
    leftover.keep = true;
}

} // namespace listora
