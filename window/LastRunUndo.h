// Undo of the window's last run: the files it wrote go back to what they were, through the backups the
// run made (a replaced file comes back as itself) and by removing the files it created. The window
// keeps the backups of its last run only, unless told to keep them all, and removes no other file.
#pragma once

#include "run/Request.h"

#include <string>
#include <sys/types.h>
#include <vector>

namespace listora {

enum class BackupKeeping { LastRun, All, Off };

// The settings word of each way of keeping backups: "last", "all", "off".
const char* backupKeepingName(BackupKeeping keeping);
BackupKeeping backupKeepingNamed(std::string_view word); // LastRun for any word it does not know

class LastRunUndo
{
public:
    explicit LastRunUndo(BackupKeeping keeping = BackupKeeping::LastRun) : m_keeping(keeping) {}
    void setKeeping(BackupKeeping keeping) { m_keeping = keeping; }
    BackupKeeping keeping() const { return m_keeping; }
    // How the next run keeps the files it replaces.
    BackupMode backupMode() const { return m_keeping == BackupKeeping::Off ? BackupMode::None : BackupMode::Numbered; }

    // Takes the files of a run that is done as the ones to undo. The backups of the run before go,
    // unless all are kept: those still there as the window made them, and no other file.
    void remember(const std::vector<WrittenFile>& files);
    // Whether every file of the last run can be put back.
    bool available() const;
    // A file undo could not put back, and the system's reason; error 0: the file changed since the run.
    struct Failure {
        std::string path;
        int error = 0;
    };
    // Puts every file of the last run back, the last written first. A file changed since the run is
    // left as it is. Returns the files that could not be put back; empty when all were.
    std::vector<Failure> undo();

private:
    struct Identity {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        int64_t modified = 0; // nanoseconds
        bool exists = false;
    };
    struct Kept {
        std::string path;
        bool replaced = false;
        std::string backup;
        Identity written; // the file the run put in place
        Identity kept;    // its backup
    };
    static Identity identityOf(const std::string& path);
    static bool same(const Identity& a, const Identity& b);
    void removeBackups();

    BackupKeeping m_keeping;
    std::vector<Kept> m_files;
};

} // namespace listora
