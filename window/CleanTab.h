// The tab that cleans a list in one run: the sources and the output (the same ones the list tab
// shows), the key column of a table, the steps of the recipe as check boxes in the order they run,
// their files (the exclude files' key column too, for exports that are tables), where the removed
// lines go, and below them the results of its last run by reason.
#pragma once

#include "lang/Catalogue.h"
#include "lang/NameValueLines.h"
#include "run/Request.h"
#include "window/Controls.h"

#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace listora {

class ColumnPicker;
class ResultsPanel;

// The window's file dialogs, as the tab asks for them: open files or choose a file to write, each
// starting from the path its field holds. An empty answer is a cancelled dialog.
struct FileDialogs {
    std::function<QStringList(const QString& fieldPath)> openFiles;
    std::function<QString(const QString& fieldPath)> saveFile;
};

class CleanTab : public TabPage
{
    Q_OBJECT
public:
    // `texts` outlives the tab. The tab's sources and output are `sources` and `output`, shown twice:
    // a change on either tab is a change on both.
    CleanTab(const Catalogue& texts, FileDialogs dialogs, QPlainTextEdit& sources, QLineEdit& output,
             QWidget* parent = nullptr);

    // Sets the captions from the catalogue, once it is complete.
    void setTexts();

    // What a run of the recipe takes from the tab.
    CleanSteps steps() const;
    RecordOptions recordOptions() const;
    // The caption of a step that is checked but names no file; empty when every checked step has one.
    QString stepWithoutFile() const;

    // While a run goes on, the inputs wait; the busy row shows the progress of a run of this tab.
    void setRunning(bool running, bool ownRun);
    QProgressBar& progressBar() const { return *m_progressBar; }
    ResultsPanel& resultsPanel() const { return *m_resultsPanel; }
    // Its choices follow the first source, which the window gives it.
    ColumnPicker& columnPicker() const { return *m_columnPicker; }

    // The path field at a drop target, which a dropped file fills; nullptr elsewhere.
    QLineEdit* pathFieldAt(const QWidget* target) const;
    // Takes files dropped on the list of exclude files, a folder's by the files of its tree, each once;
    // false when the target is elsewhere.
    bool takeDroppedFiles(const QWidget* target, const QStringList& paths);

    void saveSettings(NameValueLines& settings) const;
    void loadSettings(const NameValueLines& settings);

signals:
    void startRequested();
    void cancelRequested();

private:
    QCheckBox* addStep(QWidget* parent, const char* textKey, bool checked);
    // Each step's check box and the name the settings file keeps it under.
    std::vector<std::pair<QCheckBox*, const char*>> stepSettings() const;
    void chooseSources();
    void chooseOutput();
    void addExcludeFiles();
    QStringList excludePaths() const; // the exclude box's lines that name a file

    const Catalogue& m_texts;
    FileDialogs m_dialogs;
    QPlainTextEdit* m_sources = nullptr; // this tab's view of the shared source list
    QLineEdit* m_output = nullptr;
    ColumnPicker* m_columnPicker = nullptr;
    QCheckBox* m_trim = nullptr;
    QCheckBox* m_dropBlank = nullptr;
    QCheckBox* m_lower = nullptr;
    QCheckBox* m_dropMalformed = nullptr;
    QCheckBox* m_fixTypos = nullptr;
    QCheckBox* m_dropRole = nullptr;
    QCheckBox* m_dropDomains = nullptr;
    QLineEdit* m_dropDomainsPath = nullptr;
    QCheckBox* m_exclude = nullptr;
    QPlainTextEdit* m_excludePaths = nullptr;
    ColumnPicker* m_excludeColumn = nullptr; // the exclude files' key column
    QCheckBox* m_removeDuplicates = nullptr;
    QCheckBox* m_onePerDomain = nullptr;
    QCheckBox* m_sort = nullptr;
    QLineEdit* m_rejectedPath = nullptr;
    QPushButton* m_start = nullptr;
    QWidget* m_busyRow = nullptr;
    QProgressBar* m_progressBar = nullptr;
    QPushButton* m_cancel = nullptr;
    ResultsPanel* m_resultsPanel = nullptr;
    VerticalScrollArea* m_settingsArea = nullptr;
    // Each control and the catalogue key of its caption.
    std::vector<std::pair<QWidget*, const char*>> m_captions;
};

} // namespace listora
