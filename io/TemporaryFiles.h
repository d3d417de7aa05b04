// Temporary files that a signal must not leave behind. Outputs are written to unnamed files where the
// file system offers them. Files that must have a name (more outputs than the process may hold open,
// or a file system without unnamed files) live in a hidden staging folder beside their targets, named
// 0, 1, 2, ...; such a folder is listed here while it exists, so that a handler for SIGTERM, SIGHUP or
// SIGINT can empty and remove it before the program ends.
#pragma once

namespace listora {

// Lists a staging folder (its path, and a descriptor of it kept open) until `forgetStagingFolder`;
// returns its slot, or -1 when every slot is taken.
int rememberStagingFolder(const char* path, int folderFd);
// The folder's files are now named 0 to count - 1.
void setStagedFileCount(int slot, int count);
void forgetStagingFolder(int slot);

// Removes every listed staging folder with its files. Safe to call from a signal handler. While a
// commit puts files in place it removes nothing: the next run finishes that commit from its journal.
void removeStagingFoldersNow();

// While it lives, a commit is putting files in place: SIGTERM and SIGHUP wait until it ends, so that
// the files of a run go in together, and then end the program as they would have.
class SignalsWaitForCommit
{
public:
    SignalsWaitForCommit();
    ~SignalsWaitForCommit();
    SignalsWaitForCommit(const SignalsWaitForCommit&) = delete;
    SignalsWaitForCommit& operator=(const SignalsWaitForCommit&) = delete;
};

// Sets up the process for writing outputs: it may hold as many files open as the system lets it, a
// write past the file-size limit fails with an error instead of killing the program (SIGXFSZ is
// ignored), and SIGTERM and SIGHUP — and SIGINT unless the caller handles it itself — remove the
// staging folders, then end the program as the signal would have.
void guardTemporaryFilesAgainstSignals(bool includingInterrupt);

} // namespace listora
