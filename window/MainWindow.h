// The main window. Its first tab holds the inputs and the buttons of every list operation; a button
// builds a request from the inputs and runs the operation on a worker thread, while the window shows
// its progress and can cancel it.
#pragma once

#include "lang/ShippedLanguages.h"
#include "ops/Operations.h"
#include "window/OperationRunner.h"
#include "window/Presenter.h"
#include "window/TranslatableWindow.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAbstractButton;
class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTextBrowser;
class QTimer;
class QVBoxLayout;

namespace listora {

class FileDropFilter;
class GroupPanel;
class IntegerBox;
class LinkLabel;
class PanelStatusBar;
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

    // Runs the operation of that name with the window's inputs, unless a run is going already.
    void runOperation(const char* name);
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

    // Rows 9 to 17, which the window shows only when asked to.
    void showAllOperations(bool shown);
    bool allOperationsShown() const;
    // Keeps the language chosen for the next start: a shipped language's code, or empty for the
    // built-in texts. Says what it does and when.
    void chooseLanguage(const std::string& code);

    void loadSettings(const LineList& settings);
    void saveSettings();

protected:
    void initMessages() override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::string shippedFileOf(const std::string& code) const;
    // A button that runs an operation, the catalogue key of its tooltip, and the inputs of the window
    // that fill its request.
    struct OperationButton {
        QPushButton* MainWindow::*button;
        const char* operation;
        const char* tooltipKey;
        QLineEdit* MainWindow::*excludePath = nullptr;
        QLineEdit* MainWindow::*keywords = nullptr;
        QCheckBox* MainWindow::*append = nullptr;
    };
    static const std::vector<OperationButton>& operationButtons();

    void createControls();
    void createListToolsTab(TabPage* page);
    void createOperationRows(QWidget* parent, QVBoxLayout* rows);
    void createHiddenOperationRows(QWidget* parent, QVBoxLayout* rows);
    void createBusyPanel(TabPage* page);
    void createMailHeaderTab(TabPage* page);
    void createAboutTab(TabPage* page);
    void createUpdateTab(TabPage* page);
    void createMenus();
    void createLanguageMenu();
    void connectHandlers();
    void setUpEdition();
    void placeOnScreen();
    // The chosen language as kept in the settings file, read before the window is translated.
    std::optional<LineList> readSettingsFile() const;
    static std::string languageChoiceIn(const LineList& settings);
    QString text(const char* key) const;
    void showAboutTab();
    void reloadUpdatePage();
    void showSourceCount();
    void showDeletedFileName();
    void showIgnoredLanguageKeys();

    Request requestFor(const OperationButton& row) const;
    void startRun(const OperationButton& row);
    void showProgress();
    void finishRun(const Result& result);
    void setInputsEnabled(bool enabled);
    void showResult(const Result& result);

    // Control factories: each control is owned by the window under its component name and carries its
    // built-in caption.
    QLabel* addLabel(QWidget* parent, const char* name);
    QPushButton* addButton(QWidget* parent, const char* name);
    QLineEdit* addEdit(QWidget* parent, const char* name);
    QCheckBox* addCheckBox(QWidget* parent, const char* name);
    TabPage* addTab(const char* name);
    // The number label of an operation row, or a blank cell of the same width for a row without one.
    QWidget* addRowNumber(QWidget* parent, const char* name);
    // A numbered row's number and its operation button; returns the number.
    QWidget* addOperation(QWidget* parent, const char* numberName, const char* buttonName, QPushButton*& button);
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
    QLineEdit* pathFieldAt(const QWidget* target) const;

    std::unique_ptr<Presenter> m_presenter;
    OperationRunner* m_runner = nullptr;
    QTimer* m_progressTimer = nullptr;
    FileDropFilter* m_dropFilter = nullptr;
    bool m_closeAfterRun = false;
    bool m_languageNoticeShown = false;
    QString m_lastFolder;         // where the last file dialog chose from
    std::string m_languageChoice; // a shipped language's code; empty for the built-in texts
    std::vector<ShippedLanguage> m_shippedLanguages;
    // The keyword box of the run going on, which shows the keywords as the run used them.
    QLineEdit* MainWindow::*m_activeKeywords = nullptr;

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
    GroupPanel* m_suffixPanel = nullptr;
    QProgressBar* m_progressBar = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QTextBrowser* m_updatePage = nullptr;
    VerticalScrollArea* m_operationsArea = nullptr;
    QWidget* m_moreOperations = nullptr;    // rows 9 to 17
    std::vector<QWidget*> m_rowNumbers;     // the first cell of every operation row
    std::vector<QPushButton*> m_rowButtons; // the button beside each row number

    // The buttons that run operations.
    QPushButton* m_groupByDomainButton = nullptr;
    QPushButton* m_sortButton = nullptr;
    QPushButton* m_mergeButton = nullptr;
    QPushButton* m_splitButton = nullptr;
    QPushButton* m_removeDuplicatesButton = nullptr;
    QPushButton* m_excludeButton = nullptr;
    QPushButton* m_deleteByKeywordsButton = nullptr;
    QPushButton* m_appendSuffixButton = nullptr;
    QPushButton* m_extractFromTextButton = nullptr;
    QPushButton* m_upperCaseButton = nullptr;
    QPushButton* m_lowerCaseButton = nullptr;
    QPushButton* m_stripIllegalCharsButton = nullptr;
    QPushButton* m_extractUserNamesButton = nullptr;
    QPushButton* m_extractDomainsButton = nullptr;
    QPushButton* m_dropInvalidButton = nullptr;
    QPushButton* m_countButton = nullptr;
    QPushButton* m_onePerDomainButton = nullptr;
    QPushButton* m_extractNewAddressesButton = nullptr;
    QPushButton* m_extractContainingButton = nullptr;
};

} // namespace listora
