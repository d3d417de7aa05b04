// Whole-file reading and safe whole-file writing.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace listora {

// A file that cannot be read or written; `reason` is the system's explanation.
class FileError : public std::runtime_error
{
public:
    // A failure the system gave an error number for; `reason` is its strerror text.
    FileError(std::string path, int error) : FileError(std::move(path), std::strerror(error)) { m_error = error; }
    // A failure with no error number (a code-page conversion that failed, say).
    FileError(std::string path, std::string reason)
        : std::runtime_error(path + ": " + reason), m_path(std::move(path)), m_reason(std::move(reason))
    {
    }
    // The same failure, said of another path.
    FileError(std::string path, const FileError& cause) : FileError(std::move(path), cause.m_reason)
    {
        m_error = cause.m_error;
    }
    const std::string& path() const { return m_path; }
    const std::string& reason() const { return m_reason; }
    int error() const { return m_error; } // 0 when the system gave none

private:
    std::string m_path;
    std::string m_reason;
    int m_error = 0;
};

// A file's bytes in one buffer of their own.
struct FileBytes {
    std::unique_ptr<char[]> bytes;
    size_t size = 0;
    std::string_view view() const { return {bytes.get(), size}; }
};

// Reads a file or a stream piece by piece; each read reports progress and may end in Cancelled. A
// stream waits for its bytes with poll, so that a run waiting on a pipe can still be cancelled.
class PieceReader
{
public:
    // Opens the file; FileError when it cannot be opened.
    explicit PieceReader(const std::string& path);
    ~PieceReader();
    PieceReader(const PieceReader&) = delete;
    PieceReader& operator=(const PieceReader&) = delete;

    // The size of a regular file; 0 for a stream, whose size is not known.
    uint64_t expectedSize() const { return m_expected; }
    // Whether it reads a stream (a pipe, a device), which cannot be read a second time.
    bool isStream() const { return m_isStream; }
    // Reads up to `room` bytes; 0 at the end. FileError when the read fails.
    size_t read(char* buffer, size_t room);

private:
    void awaitStream() const;

    std::string m_path;
    bool m_isStream = false;
    int m_fd;
    uint64_t m_expected = 0;
    uint64_t m_done = 0;
};

// Reads a whole file or stream as it is; FileError when it cannot be opened or read, or when it
// would not fit in the memory available ("out of memory").
FileBytes readFileBytes(const std::string& path);
// Reads a text file: as it is, except that a file starting with a UTF-16 byte-order mark (FF FE or
// FE FF) is turned into UTF-8 without the mark.
FileBytes readTextFile(const std::string& path);
std::string readWholeFile(const std::string& path);
// Whether bytes start with a UTF-16 byte-order mark, and the text after it as UTF-8.
bool startsAsUtf16(std::string_view start);
FileBytes textFromUtf16(const std::string& path, std::string_view bytes);

// The descriptor a path names: /dev/stdin, /dev/stdout, /dev/stderr, /dev/fd/N or /proc/self/fd/N;
// -1 for any other.
int descriptorNamedBy(const std::string& path);

// Whether a regular file (not a folder) exists at the path, taken exactly as given.
bool regularFileExists(const std::string& path);
// Whether the path names something to read lines from: a file, or a stream such as a pipe or a
// device; not a folder.
bool readableAsFile(const std::string& path);
// Whether two paths name the same file: the same text, or one existing file under two names.
bool sameFile(const std::string& a, const std::string& b);
// Why a path cannot be read as a file, as an error number (ENOENT, EISDIR); 0 when it can.
int unusablePathError(const std::string& path);

} // namespace listora
