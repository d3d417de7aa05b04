// Filling the source list and the output path: file dialogs, whole folder trees and dropped files.
#include "window/MainWindow.h"

#include "common/TextRoutines.h"
#include "window/BoxLines.h"
#include "window/WindowText.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace listora {
namespace {

const char kOpenTitle[] = "打开";

// The path with its extension replaced by ".txt", or ".txt" added when its name has none.
std::string withTxtExtension(std::string path)
{
    const size_t last = path.find_last_of("./");
    if (last != std::string::npos && path[last] == '.')
        path.erase(last);
    path += ".txt";
    return path;
}

// The folder of a path, up to and including its last "/".
std::string folderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Every file below the folder, depth first: a subfolder's files come where the subfolder is met. Names
// are taken in byte order so that listings are reproducible; hidden files count like any other. A
// folder reached through a symbolic link is not entered, so a link back up cannot loop.
void appendTreeFiles(const std::string& folder, QStringList& entries)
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
        if (std::filesystem::is_directory(status))
            appendTreeFiles(path + "/", entries);
        else if (!std::filesystem::is_directory(path, statusError))
            entries.append(toQt(path));
    }
}

} // namespace

void MainWindow::chooseSources()
{
    const QStringList chosen = m_presenter->chooseOpenFiles(this, QString::fromUtf8(kOpenTitle));
    if (!chosen.isEmpty())
        setBoxLines(*m_sourceList, chosen);
}

void MainWindow::chooseOutput()
{
    const QString chosen = m_presenter->chooseSaveFile(this);
    if (!chosen.isEmpty())
        m_outputPath->setText(toQt(withTxtExtension(fromQt(chosen))));
}

void MainWindow::chooseExcludeFile()
{
    const std::string chosen = chooseOneFile();
    if (!chosen.empty())
        m_excludePath->setText(toQt(chosen));
}

void MainWindow::chooseKnownAddressesFile()
{
    const std::string chosen = chooseOneFile();
    if (!chosen.empty())
        m_knownAddressesPath->setText(toQt(chosen));
}

// The user picks any file of the folder to list.
void MainWindow::chooseFolderToList()
{
    const QStringList chosen = m_presenter->chooseOpenFiles(this, QString::fromUtf8(kOpenTitle));
    if (chosen.isEmpty())
        return;
    setBoxLines(*m_sourceList, {});
    listFolderFiles(folderOf(fromQt(chosen.first())));
}

// The entries are set in one change, so that thousands of them do not redraw the box each time.
void MainWindow::listFolderFiles(const std::string& folder)
{
    QStringList entries = boxLines(*m_sourceList);
    appendTreeFiles(withTrailingSlash(folder), entries);
    setBoxLines(*m_sourceList, entries);
}

void MainWindow::addDroppedFiles(const QStringList& paths)
{
    for (const QString& path : paths)
        appendBoxLine(*m_sourceList, path);
}

// The first file chosen in the open dialog with the platform's own title; empty when cancelled.
std::string MainWindow::chooseOneFile()
{
    const QStringList chosen = m_presenter->chooseOpenFiles(this, QString());
    return chosen.isEmpty() ? std::string() : fromQt(chosen.first());
}

} // namespace listora
