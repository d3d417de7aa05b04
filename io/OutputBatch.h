// Writing outputs so that nothing is lost: every file of a run is written to a temporary file beside
// its target and synced to the disk, and only when all are complete are they moved into place, one
// after another, under the folder's commit lock, with a journal when there are several. A batch
// dropped before that (a failure, a cancelled run) leaves every target exactly as it was; a run killed
// while moving them leaves its journal, and the next run writing into that folder finishes the moves.
#pragma once

#include "io/Backups.h"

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

// A file the batch put in place, and what became of the file it replaced.
struct CommittedFile {
    std::string path;      // as the caller gave it
    bool replaced = false; // a file was there before
    std::string backup{};  // where that file is kept; empty when it is not
};

// Where a staged file goes in the order of the commit: after the files staged before it, or before
// them all (a file whose content is known only once the others are written, yet must be in place first).
enum class Placement { AfterOthers, BeforeOthers };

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
    void stage(const std::string& path, const ByteProducer& produce, Placement placement = Placement::AfterOthers);
    // A new file is made no more readable by the group and others than the most private of these
    // regular files (the run's sources). A file replaced keeps its own permissions.
    void keepNewFilesAsPrivateAs(const std::vector<std::string>& sources);
    // Keeps every regular file a commit replaces under its backup name first (see Backups.h): all
    // backups are made before any file is replaced, and a backup that cannot be made replaces nothing.
    void keepBackups(BackupMode mode) { m_backupMode = mode; }
    // Moves the staged files into place, in the batch's order (see Placement), then syncs their folders.
    // Waits while another run commits into one of the same folders (cancellable until the first move).
    // FileError naming the file that could not be put in place; those before it are in place.
    void commit();
    // The files in place, in order: devices written at once and the files committed.
    const std::vector<CommittedFile>& written() const { return m_written; }

private:
    struct StagingFolder;
    struct TargetFolder;
    struct Staged;
    TargetFolder& targetFolderOf(const Staged& staged);
    StagingFolder& stagingFolderFor(const Staged& staged);
    void backUpReplacedFiles();
    void nameOldestWhileTooManyOpen();
    void lockFoldersAndRecover();
    void journalFoldersOfSeveralFiles();
    void moveIntoPlace();
    void keep(std::unique_ptr<Staged> staged, Placement placement);

    // Declared first so that they go last, after the staged files that may lie in them.
    std::map<std::string, std::unique_ptr<TargetFolder>> m_folders;
    std::vector<std::unique_ptr<Staged>> m_staged;
    std::vector<CommittedFile> m_written;
    BackupMode m_backupMode = BackupMode::None;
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
