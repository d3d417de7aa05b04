// Whole-file reading and safe whole-file writing.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace listora {

// A file that cannot be read or written; `reason` is the system's explanation.
class FileError : public std::runtime_error
{
public:
    FileError(std::string path, std::string reason)
        : std::runtime_error(path + ": " + reason), m_path(std::move(path)), m_reason(std::move(reason))
    {
    }
    const std::string& path() const { return m_path; }
    const std::string& reason() const { return m_reason; }

private:
    std::string m_path;
    std::string m_reason;
};

// A file's bytes in one buffer of their own.
struct FileBytes {
    std::unique_ptr<char[]> bytes;
    size_t size = 0;
    std::string_view view() const { return {bytes.get(), size}; }
};

// Reads a whole file or stream as it is; FileError when it cannot be opened or read, or when it
// would not fit in the memory available ("out of memory").
FileBytes readFileBytes(const std::string& path);
// Reads a text file: as it is, except that a file starting with a UTF-16 byte-order mark (FF FE or
// FE FF) is turned into UTF-8 without the mark.
FileBytes readTextFile(const std::string& path);
std::string readWholeFile(const std::string& path);

// Allocates a buffer for bytes about to be written, asking for large pages when it is big: a list of
// millions of lines then costs a few page faults instead of thousands.
std::unique_ptr<char[]> allocateBytes(size_t size);
// Asks for large pages for memory not yet touched.
void adviseLargePages(void* start, size_t size);

// Whether a regular file (not a folder) exists at the path, taken exactly as given.
bool regularFileExists(const std::string& path);
// Whether the path names something to read lines from: a file, or a stream such as a pipe or a
// device; not a folder.
bool readableAsFile(const std::string& path);
// Why a path cannot be read as a file, in the system's words ("No such file or directory", "Is a
// directory").
std::string unusablePathReason(const std::string& path);

} // namespace listora
