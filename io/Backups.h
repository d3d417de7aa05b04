// Keeping a file about to be replaced, as GNU cp and mv do: a hard link under the backup name, so the
// old bytes stay where they were (same inode, no copy) until the backup itself is removed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace listora {

enum class BackupMode {
    None,     // keep nothing
    Simple,   // FILE~ (a backup already there is replaced)
    Numbered, // FILE.~N~, one more than the highest already there
    Existing, // numbered when FILE already has numbered backups, otherwise simple
};

// The mode a GNU control word names: none/off, simple/never, numbered/t, existing/nil; an empty word
// is the mode VERSION_CONTROL names, or Existing. No value for any other word.
std::optional<BackupMode> backupModeNamed(std::string_view word);

// The suffix of a simple backup: SIMPLE_BACKUP_SUFFIX when set to a name without a slash, else "~".
std::string simpleBackupSuffix();

// Links `target` (an existing regular file) under its backup name and returns that name. FileError
// naming the backup when the link cannot be made. Mode None makes nothing and returns "".
std::string makeBackup(const std::string& target, BackupMode mode);

} // namespace listora
