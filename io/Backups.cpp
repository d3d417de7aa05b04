/*
 * Backs up a file about to be replaced by hard-linking it under a backup name, with the mode
 * choosing the name. makeBackup hands Simple to linkSimple and Numbered to linkNumbered; Existing
 * first asks highestBackupNumber whether the folder already holds numbered backups. Neither link
 * helper overwrites a name: link fails with EEXIST, and then the helper moves on to another number
 * or swaps a new link in by rename. The control word and the simple suffix may come from the
 * environment.
 */
#include "io/Backups.h"

#include "io/FileIo.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace listora {
namespace {

std::string folderOf(const std::string& path)
{
    // The trailing slash is kept so that a name can be appended directly: "dir/a.txt" gives
    // "dir/". A bare name gives "", which the caller lists as ".".
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The highest N of the numbered backups "NAME.~N~" in the folder; 0 when there is none.
unsigned long highestBackupNumber(const std::string& target)
{
    const std::string folder = folderOf(target);
    // For "dir/a.txt" the prefix is "a.txt.~".
    const std::string prefix = target.substr(folder.size()) + ".~";
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return 0;
    unsigned long highest = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        // Requires at least one byte between the prefix and the closing '~', so "a.txt.~~" is
        // skipped.
        if (name.size() <= prefix.size() + 1 || name.substr(0, prefix.size()) != prefix || name.back() != '~')
            continue;
        const std::string_view digits = name.substr(prefix.size(), name.size() - prefix.size() - 1);
        unsigned long number = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        // Takes "a.txt.~12~" as 12, but skips "a.txt.~012~" for its leading zero and skips digits
        // that overflow unsigned long.
        if (error == std::errc() && end == digits.data() + digits.size() && digits.front() != '0' && number > highest)
            highest = number;
    }
    ::closedir(dir);
    return highest;
}

// Links the target under the next free number: another program making backups at the same time
// takes a number, never a backup.
std::string linkNumbered(const std::string& target)
{
    // Starts one past the highest number found. If another process takes that name first, link
    // reports EEXIST and the next number is tried.
    for (unsigned long number = highestBackupNumber(target) + 1;; ++number) {
        const std::string backup = target + ".~" + std::to_string(number) + "~";
        if (::link(target.c_str(), backup.c_str()) == 0)
            return backup;
        if (errno != EEXIST)
            throw FileError(backup, errno);
    }
}

// Links the target under FILE~, replacing a backup already there in one rename so that FILE~ is
// never missing.
std::string linkSimple(const std::string& target)
{
    const std::string backup = target + simpleBackupSuffix();
    if (::link(target.c_str(), backup.c_str()) == 0)
        return backup;
    if (errno != EEXIST)
        throw FileError(backup, errno);
    // FILE~ exists, so the target is linked under a per-process temporary name in the same folder
    // and renamed over FILE~. A stale temporary name only moves on to the next attempt.
    for (int attempt = 0;; ++attempt) {
        const std::string linkName =
            folderOf(target) + ".listora-backup-" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
        if (::link(target.c_str(), linkName.c_str()) != 0) {
            if (errno == EEXIST)
                continue;
            throw FileError(backup, errno);
        }
        if (::rename(linkName.c_str(), backup.c_str()) != 0) {
            // errno is saved before unlink can change it.
            const int error = errno;
            ::unlink(linkName.c_str());
            throw FileError(backup, error);
        }
        return backup;
    }
}

} // namespace

std::optional<BackupMode> backupModeNamed(std::string_view word)
{
    if (word.empty()) {
        const char* control = std::getenv("VERSION_CONTROL");
        // An empty word defers to VERSION_CONTROL, which is parsed the same way, so an unknown
        // word there yields no mode. An unset or empty variable gives Existing.
        return control && *control ? backupModeNamed(control) : BackupMode::Existing;
    }
    if (word == "none" || word == "off")
        return BackupMode::None;
    if (word == "simple" || word == "never")
        return BackupMode::Simple;
    if (word == "numbered" || word == "t")
        return BackupMode::Numbered;
    if (word == "existing" || word == "nil")
        return BackupMode::Existing;
    return std::nullopt;
}

std::string simpleBackupSuffix()
{
    const char* suffix = std::getenv("SIMPLE_BACKUP_SUFFIX");
    // A suffix holding a slash would put the backup in another folder, so it falls back to "~".
    if (suffix && *suffix && std::string_view(suffix).find('/') == std::string_view::npos)
        return suffix;
    return "~";
}

std::string makeBackup(const std::string& target, BackupMode mode)
{
    switch (mode) {
    case BackupMode::None:
        return {};
    case BackupMode::Simple:
        return linkSimple(target);
    case BackupMode::Numbered:
        return linkNumbered(target);
    case BackupMode::Existing:
        return highestBackupNumber(target) > 0 ? linkNumbered(target) : linkSimple(target);
    }
    return {};
}

} // namespace listora
