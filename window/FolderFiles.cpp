/*
 * Walks a folder tree for the file boxes: each folder's names are read, sorted and then visited,
 * and withFolderFiles keeps the order of its paths, putting each folder's files where that folder
 * stood.
 */
#include "window/FolderFiles.h"

#include "text/TextRoutines.h"
#include "window/WindowText.h"

#include <QFileInfo>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace listora {
namespace {

// `folder` ends with a slash.
void appendFilesBelow(const std::string& folder, QStringList& entries)
{
    std::error_code error;
    std::vector<std::string> names;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        const std::string path = folder + name;
        std::error_code statusError;
        const auto status = std::filesystem::symlink_status(path, statusError);
        // symlink_status does not follow a link, so only a real folder is entered; the second test
        // follows it, so a link to a folder is neither entered nor listed, while a link to a file,
        // or a dangling one, is listed.
        if (std::filesystem::is_directory(status))
            appendFilesBelow(path + "/", entries);
        else if (!std::filesystem::is_directory(path, statusError))
            entries.append(toQt(path));
    }
}

} // namespace

void appendTreeFiles(const QString& folder, QStringList& entries)
{
    appendFilesBelow(withTrailingSlash(fromQt(folder)), entries);
}

QStringList withFolderFiles(const QStringList& paths)
{
    QStringList files;
    for (const QString& path : paths)
        if (QFileInfo(path).isDir())
            appendTreeFiles(path, files);
        else
            files << path;
    return files;
}

} // namespace listora
