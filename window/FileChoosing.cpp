// Filling the source list and the output path: file dialogs, whole folder trees and dropped files.
#include "window/ToolsUnit.h"

#include "common/PubUnit.h"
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
std::string WithTxtExtension(std::string path)
{
    const size_t last = path.find_last_of("./");
    if (last != std::string::npos && path[last] == '.')
        path.erase(last);
    path += ".txt";
    return path;
}

// The folder of a path, up to and including its last "/".
std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Every file below the folder, depth first: a subfolder's files come where the subfolder is met. Names
// are taken in byte order so that listings are reproducible; hidden files count like any other. A
// folder reached through a symbolic link is not entered, so a link back up cannot loop.
void AppendTreeFiles(const std::string& folder, QStringList& entries)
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
            AppendTreeFiles(path + "/", entries);
        else if (!std::filesystem::is_directory(path, statusError))
            entries.append(ToQt(path));
    }
}

} // namespace

void TToolsFrm::Button11Click()
{
    const QStringList chosen = m_presenter->ChooseOpenFiles(this, QString::fromUtf8(kOpenTitle));
    if (!chosen.isEmpty())
        SetBoxLines(*edtSourceAddr, chosen);
}

void TToolsFrm::Button12Click()
{
    const QString chosen = m_presenter->ChooseSaveFile(this);
    if (!chosen.isEmpty())
        edtOutAddr->setText(ToQt(WithTxtExtension(FromQt(chosen))));
}

void TToolsFrm::Button14Click()
{
    const std::string chosen = ChooseOneFile();
    if (!chosen.empty())
        SetInputText(TInput::edtExceptFile, chosen);
}

void TToolsFrm::Button28Click()
{
    const std::string chosen = ChooseOneFile();
    if (!chosen.empty())
        SetInputText(TInput::edtExceptFile2, chosen);
}

// The user picks any file of the folder to list.
void TToolsFrm::Button16Click()
{
    const QStringList chosen = m_presenter->ChooseOpenFiles(this, QString::fromUtf8(kOpenTitle));
    if (chosen.isEmpty())
        return;
    SetBoxLines(*edtSourceAddr, {});
    ListFolderFiles(FolderOf(FromQt(chosen.first())));
}

// The entries are set in one change, so that thousands of them do not redraw the box each time.
void TToolsFrm::ListFolderFiles(const std::string& folder)
{
    QStringList entries = BoxLines(*edtSourceAddr);
    AppendTreeFiles(TPub::IncludeBackslash(folder), entries);
    SetBoxLines(*edtSourceAddr, entries);
}

void TToolsFrm::HandleFileDrop(const QStringList& paths)
{
    for (const QString& path : paths)
        AppendBoxLine(*edtSourceAddr, path);
}

// The first file chosen in the open dialog with the platform's own title; empty when cancelled.
std::string TToolsFrm::ChooseOneFile()
{
    const QStringList chosen = m_presenter->ChooseOpenFiles(this, QString());
    return chosen.isEmpty() ? std::string() : FromQt(chosen.first());
}

} // namespace listora
