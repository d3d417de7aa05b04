// The main window. Its first tab holds the inputs and the buttons of every list operation; a button
// builds a request from the inputs and runs the operation on a worker thread, while the window shows
// its progress and can cancel it.
#pragma once

#include "lang/NameValueLines.h"
#include "lang/ShippedLanguages.h"
#include "ops/Operations.h"
#include "window/LastRunUndo.h"
#include "window/OperationRunner.h"
#include "window/Presenter.h"
#include "window/TranslatableWindow.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

class QAbstractButton;
class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QProgressBar;
class QSplitter;
class QPushButton;
class QTabWidget;
class QTextBrowser;
class QTimer;
class QVBoxLayout;

namespace listora {

class CleanTab;
class ColumnPicker;
class FileDropFilter;
class GroupPanel;
class IntegerBox;
class LinkLabel;
class PanelStatusBar;
class ResultsPanel;
class TabPage;
class VerticalScrollArea;

class MainWindow : public TranslatableWindow
{
    Q_OBJECT
public:
    explicit MainWindow(ProgramPlaces places = ProgramPlaces::standard(),
                        std::unique_ptr<Presenter> presenter = std::make_unique<Presenter>(),
                        QWidget* parent = nullptr);
    ~MainWindow() override;

    // Starts the operation with the inputs of its row, unless a run is going already.
    void startOperation(const Operation& operation);
    bool isRunning() const { return m_runner->isRunning(); }
    // Asks the run going on to stop.
    void cancelRun();
    OperationRunner& runner() { return *m_runner; }

    // Choosing files.
    void chooseSources();
    void chooseOutput(); // the chosen name gets the extension ".txt"
    void chooseExcludeFile();
    void chooseKnownAddressesFile();
    void chooseFolderToList();
    // Appends the path of every file below the folder, depth first, entries of a folder in name order.
    void listFolderFiles(const std::string& folder);
    // Takes what was dropped on a control: a file dropped on a path field fills it; a folder adds the
    // files of its tree to the source list; other files are appended to it.
    void addDroppedFiles(QWidget* target, const QStringList& paths);

    // The rows not shown at first, which the window shows only when asked to.
    void showAllOperations(bool shown);
    bool allOperationsShown() const;
    // Keeps the language chosen for the next start: a shipped language's code, or empty for the
    // built-in texts. Says what it does and when.
    void chooseLanguage(const std::string& code);

    void loadSettings(const NameValueLines& settings);
    void saveSettings();

    // After a run: the panel of its results, and undo of its files.
    ResultsPanel& resultsPanel() const { return *m_resultsPanel; }
    // Gives the results panel room below the operation rows, split as the user last left it.
    void makeRoomForResults();
    void undoLastRun();
    // Replaces the source list by the files of the last output.
    void useAsSources(const QStringList& paths);
    // Opens the domain statistics of the source list, or of a file of counted domains.
    void showSourceDomains();
    void showDomainCountsOf(const QString& countsFile);
    // Saves the counts of the clean tab's last run as JSON, as listora-cli's --report-json writes them,
    // in a file the user names.
    void saveCleanReport();
    // Whether a successful run also says so in a box, as before the results panel.
    void setSuccessBoxShown(bool shown);
    LastRunUndo& lastRunUndo() { return m_undo; }

protected:
    void initMessages() override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::string shippedFileOf(const std::string& code) const;

    void createControls();
    void createListToolsTab(TabPage* page);
    void createOperationRows(QWidget* parent, QVBoxLayout* rows);
    // The row of one operation and of the operations that join it.
    void addOperationRow(QWidget* parent, QVBoxLayout* rows, std::span<const Operation> row);
    // A control beside an operation's button: one of the inputs the window knows, otherwise a note.
    QWidget* addRowControl(QWidget* parent, const char* name);
    void createBusyPanel(TabPage* page);
    void createCleanTab();
    void createMailHeaderTab(TabPage* page);
    void createAboutTab(TabPage* page);
    void createUpdateTab(TabPage* page);
    void createMenus();
    void createLanguageMenu(QMenu& view);
    void connectHandlers();
    void setUpEdition();
    void placeOnScreen();
    // The chosen language as kept in the settings file, read before the window is translated.
    std::optional<NameValueLines> readSettingsFile() const;
    static std::string languageChoiceIn(const NameValueLines& settings);
    QString text(const char* key) const;
    // The control of that name; a name the window does not hold is a fault, and throws.
    template <class Control> Control* control(const char* name) const
    {
        auto* found = findChild<Control*>(QString::fromLatin1(name));
        if (!found)
            throw std::logic_error(std::string("the window has no control named ") + name);
        return found;
    }
    void showAboutTab();
    void reloadUpdatePage();
    void showSourceCount();
    void showFirstSource();
    void showDeletedFileName();
    void showIgnoredLanguageKeys();

    Request requestFor(const Operation& operation) const;
    // The box of the operation's row that holds its keywords; none for an operation without one.
    QLineEdit* keywordBoxOf(const Operation& operation) const;
    void showProgress();
    // Where a run of the operation shows its progress and its results: the clean tab's own, or the
    // list tab's.
    QProgressBar* progressBarOf(const Operation& operation) const;
    ResultsPanel* resultsPanelOf(const Operation& operation) const;
    void finishRun(const Result& result);
    void setInputsEnabled(bool enabled);
    void showResult(const Result& result);
    // Asks, once for each such path, before a run whose output would replace a file it reads or an
    // existing deleted-lines file; false when the user declines.
    bool confirmOutputOverInputs(const Operation& operation, const Request& request);

    // Control factories: each control is owned by the window under its component name and carries its
    // built-in caption.
    QLabel* addLabel(QWidget* parent, const char* name);
    QPushButton* addButton(QWidget* parent, const char* name);
    QLineEdit* addEdit(QWidget* parent, const char* name);
    QCheckBox* addCheckBox(QWidget* parent, const char* name);
    TabPage* addTab(const char* name);
    // The number label of an operation row, or a blank cell of the same width for a row without one.
    QWidget* addRowNumber(QWidget* parent, const char* name);
    // Gives every operation row the same number and button widths, wide enough for the captions.
    void alignOperationRows();

    // Runs an event handler; an error escaping it is shown in the error box and the window goes on.
    void runHandler(const std::function<void()>& handler);
    void onClick(QAbstractButton* button, std::function<void()> handler);

    QString openDialogTitle() const;
    static QString existingFolderOf(const QString& path);
    QString dialogFolder(const QString& fieldPath) const;
    QStringList chooseFiles(const QString& title, const QString& fieldPath);
    void chooseOneFile(QLineEdit& field);
    // A file to write, chosen in the save dialog that starts from the field's path; empty when cancelled.
    QString chooseSaveFile(const QString& fieldPath);
    QLineEdit* pathFieldAt(const QWidget* target) const;

    std::unique_ptr<Presenter> m_presenter;
    OperationRunner* m_runner = nullptr;
    QTimer* m_progressTimer = nullptr;
    PhaseFigures m_shownFigures; // the run's progress figures, which never go back
    FileDropFilter* m_dropFilter = nullptr;
    bool m_closeAfterRun = false;
    bool m_successBoxShown = false;
    LastRunUndo m_undo;
    std::set<std::string> m_confirmedOverwrites; // outputs the user agreed may replace an input
    ResultsPanel* m_resultsPanel = nullptr;
    ColumnPicker* m_columnPicker = nullptr; // the list tab's key column
    CleanTab* m_cleanTab = nullptr;
    const Operation* m_lastOperation = nullptr; // the operation of the run going on or last run
    QAction* m_successBoxAction = nullptr;
    bool m_languageNoticeShown = false;
    QString m_lastFolder;         // where the last file dialog chose from
    std::string m_languageChoice; // a shipped language's code; empty for the built-in texts
    std::vector<ShippedLanguage> m_shippedLanguages;
    // The keyword box of the run going on, which shows the keywords as the run used them.
    QLineEdit* m_activeKeywords = nullptr;

    // Controls that the window reads or changes after creation.
    QMenuBar* m_menuBar = nullptr;
    QAction* m_showAllAction = nullptr;
    QTabWidget* m_tabs = nullptr;
    TabPage* m_listToolsTab = nullptr;
    TabPage* m_aboutTab = nullptr;
    PanelStatusBar* m_statusBar = nullptr;
    QPlainTextEdit* m_sourceList = nullptr;
    QLineEdit* m_outputPath = nullptr;
    QLineEdit* m_excludePath = nullptr;
    QLineEdit* m_knownAddressesPath = nullptr;
    QLineEdit* m_keywords = nullptr;
    QLineEdit* m_suffix = nullptr;
    QLineEdit* m_containingKeywords = nullptr;
    IntegerBox* m_linesPerFile = nullptr;
    QCheckBox* m_appendUserNames = nullptr;
    QCheckBox* m_appendDomains = nullptr;
    QCheckBox* m_countPerDomain = nullptr;
    QCheckBox* m_keepDeletedLines = nullptr;
    QLabel* m_sourceCount = nullptr;
    QLabel* m_deletedFileCaption = nullptr;
    QLabel* m_aboutCaption = nullptr;
    LinkLabel* m_promotionLink = nullptr;
    LinkLabel* m_aboutLink = nullptr;
    GroupPanel* m_busyPanel = nullptr;
    QProgressBar* m_progressBar = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QTextBrowser* m_updatePage = nullptr;
    VerticalScrollArea* m_operationsArea = nullptr;
    // The operation rows above the results panel; the user moves the line between them.
    QSplitter* m_resultsSplit = nullptr;
    QList<int> m_resultsSplitSizes;         // as the user left them, this session or an earlier one; empty: none
    std::vector<QWidget*> m_moreOperations; // the panels of the rows not shown at first
    std::vector<QWidget*> m_rowNumbers;     // the first cell of every operation row
    std::vector<QPushButton*> m_rowButtons; // the button beside each row number
};

} // namespace listora
