// Filling the source list and the path fields: file dialogs, whole folder trees and dropped files. A
// dialog opens in the folder of its field's path, otherwise in the last folder a dialog chose from.
#include "window/MainWindow.h"

#include "text/TextRoutines.h"
#include "window/BoxLines.h"
#include "window/CleanTab.h"
#include "window/FolderFiles.h"
#include "window/WindowText.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace listora {
namespace {

// The path with its extension replaced by ".txt", or ".txt" added when its name has none.
std::string withTxtExtension(std::string path)
{
    const size_t last = path.find_last_of("./");
    if (last != std::string::npos && path[last] == '.')
        path.erase(last);
    path += ".txt";
    return path;
}

} // namespace

void MainWindow::chooseSources()
{
    const QStringList chosen = chooseFiles(openDialogTitle(), boxLine(*m_sourceList, 0));
    if (!chosen.isEmpty())
        setBoxLines(*m_sourceList, chosen);
}

void MainWindow::chooseOutput()
{
    const QString chosen = chooseSaveFile(m_outputPath->text());
    if (!chosen.isEmpty())
        m_outputPath->setText(toQt(withTxtExtension(fromQt(chosen))));
}

QString MainWindow::chooseSaveFile(const QString& fieldPath)
{
    const QString startAt = existingFolderOf(fieldPath).isEmpty() ? dialogFolder(QString()) : fieldPath;
    const QString chosen = m_presenter->chooseSaveFile(this, startAt);
    if (!chosen.isEmpty())
        m_lastFolder = existingFolderOf(chosen);
    return chosen;
}

void MainWindow::chooseExcludeFile()
{
    chooseOneFile(*m_excludePath);
}

void MainWindow::chooseKnownAddressesFile()
{
    chooseOneFile(*m_knownAddressesPath);
}

// The user picks the folder itself, so that a folder holding only subfolders can be listed too.
void MainWindow::chooseFolderToList()
{
    const QString chosen = m_presenter->chooseFolder(this, openDialogTitle(), dialogFolder(boxLine(*m_sourceList, 0)));
    if (chosen.isEmpty())
        return;
    m_lastFolder = chosen;
    setBoxLines(*m_sourceList, {});
    listFolderFiles(fromQt(chosen));
}

// The entries are set in one change, so that thousands of them do not redraw the box each time.
void MainWindow::listFolderFiles(const std::string& folder)
{
    QStringList entries;
    appendTreeFiles(toQt(folder), entries);
    appendNewBoxLines(*m_sourceList, entries);
}

// A folder adds the files of its tree, wherever it lands. A file dropped on a path field fills that
// field, which holds one path: the drop's first file. Other files join the source list.
void MainWindow::addDroppedFiles(QWidget* target, const QStringList& paths)
{
    if (m_cleanTab->takeDroppedFiles(target, paths))
        return;
    QLineEdit* field = pathFieldAt(target);
    bool fieldFilled = false;
    QStringList entries;
    for (const QString& path : paths) {
        if (QFileInfo(path).isDir()) {
            appendTreeFiles(path, entries);
        } else if (!field) {
            entries.append(path);
        } else if (!fieldFilled) {
            field->setText(path);
            fieldFilled = true;
        }
    }
    appendNewBoxLines(*m_sourceList, entries);
}

QLineEdit* MainWindow::pathFieldAt(const QWidget* target) const
{
    for (QLineEdit* field : {m_outputPath, m_excludePath, m_knownAddressesPath})
        if (target == field || field->isAncestorOf(target))
            return field;
    return m_cleanTab->pathFieldAt(target);
}

QString MainWindow::openDialogTitle() const
{
    return toQt(language().getText("OpenTitle"));
}

// The folder of a path when that folder exists; empty otherwise.
QString MainWindow::existingFolderOf(const QString& path)
{
    if (path.trimmed().isEmpty())
        return {};
    const QString folder = QFileInfo(path).absolutePath();
    return QFileInfo(folder).isDir() ? folder : QString();
}

QString MainWindow::dialogFolder(const QString& fieldPath) const
{
    const QString folder = existingFolderOf(fieldPath);
    if (!folder.isEmpty())
        return folder;
    return QFileInfo(m_lastFolder).isDir() ? m_lastFolder : QString();
}

QStringList MainWindow::chooseFiles(const QString& title, const QString& fieldPath)
{
    const QStringList chosen = m_presenter->chooseOpenFiles(this, title, dialogFolder(fieldPath));
    if (!chosen.isEmpty())
        m_lastFolder = existingFolderOf(chosen.first());
    return chosen;
}

// The field gets the first file chosen in the open dialog with the platform's own title.
void MainWindow::chooseOneFile(QLineEdit& field)
{
    const QStringList chosen = chooseFiles(QString(), field.text());
    if (!chosen.isEmpty())
        field.setText(chosen.first());
}

} // namespace listora
