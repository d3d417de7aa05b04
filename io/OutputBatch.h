// Writing outputs so that nothing is lost: every file of a run is written to a temporary file beside
// its target, and only when all are complete are they moved into place, one after another. A batch
// dropped before that (a failure, a cancelled run) leaves every target exactly as it was.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace listora {

// Receives the bytes of a file being written, in pieces.
using ByteSink = std::function<void(std::string_view bytes)>;
using ByteProducer = std::function<void(const ByteSink&)>;

class OutputBatch
{
public:
    OutputBatch();
    // Removes every temporary file not yet moved into place.
    ~OutputBatch();
    OutputBatch(const OutputBatch&) = delete;
    OutputBatch& operator=(const OutputBatch&) = delete;

    // Writes what `produce` hands over to a temporary file that will replace `path`. A device or a
    // pipe is written in place at once: it is never replaced by a regular file; so is a descriptor the
    // program was given (/dev/stdout, /dev/fd/N), whatever lies behind it. FileError on failure,
    // naming `path`.
    void stage(const std::string& path, const ByteProducer& produce);
    // Moves the staged files into place, in the order they were staged. FileError naming the file that
    // could not be put in place; those before it are in place.
    void commit();
    // The files in place, in order: devices written at once and the files committed.
    const std::vector<std::string>& written() const { return m_written; }

private:
    struct StagingFolder;
    struct Staged;
    StagingFolder& stagingFolderFor(const Staged& staged);
    void nameOldestWhileTooManyOpen();

    // Declared first so that it goes last, after the staged files that may lie in it.
    std::map<std::string, std::unique_ptr<StagingFolder>> m_folders;
    std::vector<std::unique_ptr<Staged>> m_staged;
    std::vector<std::string> m_written;
    // The staged files still unnamed, and so open: how many, the first of them, and how many may be.
    size_t m_openFiles = 0;
    size_t m_oldestOpen = 0;
    size_t m_openLimit;
    unsigned m_newFileMode; // the permissions of a new file, as the umask leaves them
};

// Whether new files can be written into the folder ("" is the current folder): it exists and is
// neither marked read-only nor closed to this process. The same test the writer applies.
bool folderAcceptsNewFiles(const std::string& folder);

// Writes one file through a batch of its own.
void writeFileAtomically(const std::string& path, const ByteProducer& produce);

} // namespace listora
