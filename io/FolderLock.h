// An advisory lock (flock) on a folder. Runs that write into the same folder put their files in place
// one after another under it, so that two runs never leave their files mixed. The lock lives on the
// folder itself: nothing is left behind however a run ends, and the system frees it when a run dies.
#pragma once

#include <string>

namespace listora {

class FolderLock
{
public:
    // Opens the folder ("" is the current folder) without locking it; FileError naming `folder` when
    // it cannot be opened.
    explicit FolderLock(const std::string& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Takes the lock, waiting while another run holds it. The wait shows as Phase::Waiting and ends in
    // Cancelled when the host asks. A file system that has no such locks is written without one.
    void acquire();
    void release();
    bool held() const { return m_held; }
    // Syncs the folder's entries to the disk; false, with errno, when that fails. A folder that
    // cannot be synced (one opened without read access, a file system that has no such sync) passes.
    bool sync() const;
    // The open folder, for work relative to it.
    int fd() const { return m_fd; }

private:
    int m_fd = -1;
    bool m_held = false;
};

// Takes the lock on an open file or folder at once, without waiting: false when someone holds it.
bool lockAtOnce(int fd);

} // namespace listora
