#include "io/FileIo.h"

#include "memory/LargePages.h"
#include "run/Progress.h"

#include <unicode/ucnv.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <limits>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace listora {

int descriptorNamedBy(const std::string& path)
{
    if (path == "/dev/stdin")
        return STDIN_FILENO;
    if (path == "/dev/stdout")
        return STDOUT_FILENO;
    if (path == "/dev/stderr")
        return STDERR_FILENO;
    for (const std::string_view prefix : {std::string_view("/dev/fd/"), std::string_view("/proc/self/fd/")}) {
        if (path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0) {
            int fd = 0;
            const char* digits = path.c_str() + prefix.size();
            const auto [end, error] = std::from_chars(digits, path.c_str() + path.size(), fd);
            if (error == std::errc() && *end == '\0')
                return fd;
        }
    }
    return -1;
}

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

int unusablePathError(const std::string& path)
{
    struct stat st {
    };
    if (path.empty())
        return ENOENT;
    if (::stat(path.c_str(), &st) != 0)
        return errno;
    return S_ISDIR(st.st_mode) ? EISDIR : 0;
}

namespace {

// How many bytes may still be taken for a file's text: most of the memory the system has available
// now. A stream that never ends (/dev/zero) or a file larger than memory is refused with "out of
// memory" long before the system would have to stop the program.
uint64_t memoryBudget()
{
    std::ifstream info("/proc/meminfo");
    std::string field;
    uint64_t kilobytes = 0;
    while (info >> field) {
        if (field == "MemAvailable:" && info >> kilobytes)
            return kilobytes * 1024 / 4 * 3;
        info.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    const long pages = ::sysconf(_SC_AVPHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    return pages > 0 && pageSize > 0 ? static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize) / 4 * 3
                                     : std::numeric_limits<uint64_t>::max();
}

std::unique_ptr<char[]> allocateForFile(const std::string& path, size_t size)
{
    if (size > memoryBudget())
        throw FileError(path, ENOMEM);
    try {
        return allocateBytes(size);
    } catch (const std::bad_alloc&) {
        throw FileError(path, ENOMEM);
    }
}

} // namespace

namespace {

// Opens a file for reading without waiting for a stream's writer (a regular file ignores the flag). A
// stream is then read only when poll says it has bytes or has ended, so that a run waiting on a pipe
// can still be cancelled.
int openForReading(const std::string& path)
{
    // A descriptor the program was given is read as it stands: opening /dev/stdin anew would reopen
    // whatever file now holds that number, and a socket cannot be opened at all.
    if (const int given = descriptorNamedBy(path); given >= 0)
        return ::fcntl(given, F_DUPFD_CLOEXEC, 0);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd >= 0)
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

const char* utf16Encoding(std::string_view start)
{
    return start.substr(0, 2) == "\xFF\xFE" ? "UTF-16LE" : start.substr(0, 2) == "\xFE\xFF" ? "UTF-16BE" : nullptr;
}

} // namespace

PieceReader::PieceReader(const std::string& path) : m_path(path), m_fd(openForReading(path))
{
    if (m_fd < 0)
        throw FileError(path, errno);
    struct stat st {
    };
    m_isStream = ::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode);
    if (m_isStream)
        return;
    m_expected = static_cast<uint64_t>(st.st_size);
    // Read front to back: a larger read-ahead keeps the disk ahead of the work when the file is not
    // in memory.
    ::posix_fadvise(m_fd, 0, 0, POSIX_FADV_SEQUENTIAL);
}

PieceReader::~PieceReader()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

size_t PieceReader::read(char* buffer, size_t room)
{
    for (;;) {
        checkpoint(Phase::Reading, m_done, m_expected);
        if (m_isStream)
            awaitStream();
        const ssize_t n = ::read(m_fd, buffer, room);
        if (n < 0 && errno == EINTR)
            continue; // the checkpoint sees a cancel request a signal brought
        if (n < 0)
            throw FileError(m_path, errno);
        m_done += static_cast<uint64_t>(n);
        return static_cast<size_t>(n);
    }
}

void PieceReader::awaitStream() const
{
    constexpr int kPatienceMs = 200;
    for (;;) {
        pollfd ready{m_fd, POLLIN, 0};
        const int result = ::poll(&ready, 1, kPatienceMs);
        if (result > 0 || (result < 0 && errno != EINTR))
            return; // bytes, the end, or an error that the read will report
        checkpoint(Phase::Reading, m_done, 0);
    }
}

FileBytes readFileBytes(const std::string& path)
{
    PieceReader reader(path);
    // Read in pieces, so that a run reading a large file can report progress and be cancelled.
    constexpr size_t kPiece = 16 << 20;
    // One spare byte shows the end of a regular file without a reread.
    size_t capacity = reader.expectedSize() > 0 ? static_cast<size_t>(reader.expectedSize()) + 1 : 1 << 16;
    FileBytes file{allocateForFile(path, capacity), 0};
    for (;;) {
        if (file.size == capacity) { // the file grew, or is no regular file
            capacity *= 2;
            std::unique_ptr<char[]> larger = allocateForFile(path, capacity);
            std::memcpy(larger.get(), file.bytes.get(), file.size);
            file.bytes = std::move(larger);
        }
        const size_t n = reader.read(file.bytes.get() + file.size, std::min(capacity - file.size, kPiece));
        if (n == 0)
            break;
        file.size += n;
    }
    return file;
}

bool startsAsUtf16(std::string_view start)
{
    return utf16Encoding(start) != nullptr;
}

FileBytes textFromUtf16(const std::string& path, std::string_view bytes)
{
    const char* encoding = utf16Encoding(bytes);
    // ICU turns the text after the byte-order mark into UTF-8, a broken sequence into U+FFFD.
    const std::string_view text = bytes.substr(2);
    UErrorCode error = U_ZERO_ERROR;
    const int32_t length = ucnv_convert("UTF-8", encoding, nullptr, 0, text.data(),
                                        static_cast<int32_t>(std::min<size_t>(text.size(), INT32_MAX)), &error);
    if (text.size() > INT32_MAX || (U_FAILURE(error) && error != U_BUFFER_OVERFLOW_ERROR))
        throw FileError(path, EFBIG);
    FileBytes converted{allocateForFile(path, static_cast<size_t>(length) + 1), static_cast<size_t>(length)};
    error = U_ZERO_ERROR;
    ucnv_convert("UTF-8", encoding, converted.bytes.get(), length + 1, text.data(), static_cast<int32_t>(text.size()),
                 &error);
    if (U_FAILURE(error))
        throw FileError(path, u_errorName(error));
    return converted;
}

FileBytes readTextFile(const std::string& path)
{
    FileBytes file = readFileBytes(path);
    return startsAsUtf16(file.view()) ? textFromUtf16(path, file.view()) : std::move(file);
}

std::string readWholeFile(const std::string& path)
{
    return std::string(readTextFile(path).view());
}

bool sameFile(const std::string& a, const std::string& b)
{
    if (a == b)
        return true;
    struct stat first {
    }, second{};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

} // namespace listora
