#include "window/MainWindow.h"

#include "lang/ShippedLanguages.h"
#include "lang/WindowCaptions.h"
#include "ops/AddressParts.h"
#include "window/BoxLines.h"
#include "window/CleanTab.h"
#include "window/ColumnPicker.h"
#include "window/ComponentNames.h"
#include "window/Controls.h"
#include "window/DomainChart.h"
#include "window/FileDrop.h"
#include "window/ResultsPanel.h"
#include "window/WindowPlacement.h"
#include "window/WindowText.h"

#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>

#include <string_view>
#include <variant>

namespace listora {
namespace {

// An amount of bytes as the bar shows it: "35.2 MB".
QString readAmount(uint64_t bytes)
{
    return QLocale().formattedDataSize(static_cast<qint64>(bytes), 1, QLocale::DataSizeTraditionalFormat);
}

// The size the window is designed for; it opens at this size where the screen has room.
constexpr QSize kDesignSize(804, 627);
// The bundled update page, in the window's language where there is a page for it ("update-en.html").
QUrl updatePage(const std::string& locale)
{
    const QString translated = QStringLiteral(":/listora/update-%1.html").arg(toQt(locale));
    return QUrl(QStringLiteral("qrc") +
                (QFile::exists(translated) ? translated : QStringLiteral(":/listora/update.html")));
}
// How often the window looks at the progress a run reports.
constexpr int kProgressRefreshMs = 50;

// The request field that each input of an operation row fills.
using RequestField = std::variant<std::string Request::*, int Request::*, bool Request::*>;
struct InputField {
    const char* name;
    RequestField field;
};
const InputField kInputFields[] = {
    {componentName::linesPerFile, &Request::linesPerFile},      {componentName::excludePath, &Request::excludePath},
    {componentName::knownAddressesPath, &Request::excludePath}, {componentName::keywords, &Request::keywords},
    {componentName::containingKeywords, &Request::keywords},    {componentName::suffix, &Request::suffix},
    {componentName::appendUserNames, &Request::append},         {componentName::appendDomains, &Request::append},
    {componentName::countPerDomain, &Request::withCounts},
};

// A file manager's copied file is a file:// URI; the window takes it as the path it names.
std::string pathOfEntry(const QString& entry)
{
    if (entry.startsWith(QStringLiteral("file://"))) {
        const QUrl url(entry.trimmed());
        if (url.isLocalFile())
            return fromQt(url.toLocalFile());
    }
    return fromQt(entry);
}

} // namespace

MainWindow::MainWindow(ProgramPlaces places, std::unique_ptr<Presenter> presenter, QWidget* parent)
    : TranslatableWindow(std::move(places), parent), m_presenter(std::move(presenter))
{
    setObjectName(QString::fromLatin1(componentName::window));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    m_runner = new OperationRunner(this);
    m_progressTimer = new QTimer(this);
    m_progressTimer->setInterval(kProgressRefreshMs);
    createControls();
    connectHandlers();

    // The creation sequence: drops, edition, translation, first tab, settings.
    m_dropFilter = new FileDropFilter(this, [this](QWidget* target, const QStringList& paths) {
        runHandler([&] { addDroppedFiles(target, paths); });
    });
    qApp->installEventFilter(m_dropFilter);
    setAcceptDrops(true);
    setUpEdition();
    const std::optional<NameValueLines> settings = readSettingsFile();
    if (settings)
        m_languageChoice = languageChoiceIn(*settings);
    m_shippedLanguages = shippedLanguages(this->places().programFolder);
    createTranslation(shippedFileOf(m_languageChoice));
    alignOperationRows();
    createMenus();
    for (const Operation& operation : allOperations())
        control<QPushButton>(operation.row.button)->setToolTip(text(operation.row.tooltipKey));
    auto* domainStats = control<QPushButton>("domainStatsButton");
    domainStats->setText(text("DomainStats"));
    domainStats->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    m_columnPicker->setTexts();
    m_cleanTab->setTexts();
    m_tabs->setCurrentWidget(m_listToolsTab);
    placeOnScreen();
    if (settings)
        loadSettings(*settings);
}

MainWindow::~MainWindow()
{
    qApp->removeEventFilter(m_dropFilter);
    // A run still going is cancelled and waited for before the controls go.
    delete m_runner;
    m_runner = nullptr;
    // The controls go while the window is still whole, so no signal of a dying control reaches a
    // handler of a half-destroyed window.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

void MainWindow::initMessages()
{
    TranslatableWindow::initMessages();
    mutableLanguage().registerMessages();
}

QString MainWindow::text(const char* key) const
{
    return toQt(language().getText(key));
}

// The window holds the actions with shortcuts as well, so that Ctrl+Q and F1 work wherever the focus is.
void MainWindow::createMenus()
{
    QMenu* file = m_menuBar->addMenu(text("MenuFile"));
    QAction* quit = file->addAction(text("MenuQuit"));
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(quit, &QAction::triggered, this, &QWidget::close);

    QMenu* view = m_menuBar->addMenu(text("MenuView"));
    m_showAllAction = view->addAction(text("ShowAllOps"));
    m_showAllAction->setCheckable(true);
    connect(m_showAllAction, &QAction::toggled, this, &MainWindow::showAllOperations);
    m_successBoxAction = view->addAction(text("ShowSuccessBox"));
    m_successBoxAction->setCheckable(true);
    m_successBoxAction->setChecked(m_successBoxShown);
    connect(m_successBoxAction, &QAction::toggled, this, &MainWindow::setSuccessBoxShown);

    view->addSeparator();
    createLanguageMenu(*view);

    QMenu* help = m_menuBar->addMenu(text("MenuHelp"));
    QAction* about = help->addAction(text("MenuAbout"));
    about->setShortcut(QKeySequence(Qt::Key_F1));
    connect(about, &QAction::triggered, this, &MainWindow::showAboutTab);
    addActions({quit, about});
}

// The menu's title is in both languages, so that it can be found whatever language the window shows.
// It sits in the View menu: every letter of the menu bar's Alt keys is an operation button's already,
// and a letter shared in one window only moves the focus at the first press. The built-in texts come
// first, then the shipped languages, each under its own name. A language file of the user's own
// outranks them all; the menu shows it, checked and not to be chosen.
void MainWindow::createLanguageMenu(QMenu& view)
{
    QMenu* menu = view.addMenu(QStringLiteral("语言 / &Language"));
    auto* choices = new QActionGroup(menu);
    const auto addChoice = [&](const QString& name, const std::string& code) {
        QAction* choice = menu->addAction(name);
        choice->setCheckable(true);
        choice->setChecked(code == m_languageChoice);
        choices->addAction(choice);
        connect(choice, &QAction::triggered, this, [this, code] { runHandler([&] { chooseLanguage(code); }); });
        return choice;
    };
    Catalogue builtIn;
    builtIn.registerMessages();
    QAction* builtInChoice = addChoice(toQt(builtIn.getText("LanguageName")), {});
    for (const ShippedLanguage& language : m_shippedLanguages)
        addChoice(toQt(language.name), language.code);
    if (!choices->checkedAction())
        builtInChoice->setChecked(true); // a chosen file that has gone leaves the built-in texts

    const std::string ownFile = places().languageFilePath();
    if (!ownFile.empty()) {
        menu->addSeparator();
        QAction* own = menu->addAction(toQt(ownFile));
        own->setCheckable(true);
        own->setChecked(true);
        own->setEnabled(false);
    }
}

// The file of a shipped language, found when the window was created; empty for none.
std::string MainWindow::shippedFileOf(const std::string& code) const
{
    for (const ShippedLanguage& language : m_shippedLanguages)
        if (language.code == code)
            return language.path;
    return {};
}

// The window is translated once, while it is created, so a new language applies from the next start.
void MainWindow::chooseLanguage(const std::string& code)
{
    m_languageChoice = code;
    const std::string ownFile = places().languageFilePath();
    if (!ownFile.empty()) {
        m_presenter->inform(this, text("LangOwnFile") + QLatin1Char('\n') + toQt(language().quotedPath(ownFile)));
        return;
    }
    // Said in the window's language and, where it differs, in the chosen one.
    Catalogue chosen;
    chosen.registerMessages();
    const std::string chosenFile = shippedFileOf(code);
    if (!chosenFile.empty())
        chosen.loadLanguageFile(chosenFile, kMainWindowName);
    const QString name = toQt(chosen.getText("LanguageName"));
    QString message = text("LangNextStart") + name;
    const QString inChosen = toQt(chosen.getText("LangNextStart")) + name;
    if (inChosen != message)
        message += QLatin1Char('\n') + inChosen;
    m_presenter->inform(this, message);
}

void MainWindow::showAllOperations(bool shown)
{
    for (QWidget* rows : m_moreOperations)
        rows->setVisible(shown);
    m_showAllAction->setChecked(shown);
}

bool MainWindow::allOperationsShown() const
{
    return m_showAllAction->isChecked();
}

// At the designed size where the screen has room, centred; a smaller screen gets a smaller window.
void MainWindow::placeOnScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect place = screen ? fittedGeometry(kDesignSize, screen->availableGeometry()) : QRect({}, kDesignSize);
    resize(place.size());
    move(place.topLeft());
}

void MainWindow::setUpEdition()
{
    m_aboutCaption->setText(QString());
    // The edition's caption in the window's language; before the translation, the built-in one.
    const std::string caption = language().getText("FormCaption");
    setWindowTitle(toQt(caption.empty() ? std::string(kEditionCaption) : caption));
    m_promotionLink->hide();
    control<GroupPanel>(componentName::suffixPanel)->show();
}

void MainWindow::showEvent(QShowEvent* event)
{
    TranslatableWindow::showEvent(event);
    if (event->spontaneous()) // a window restored from the task bar is not shown anew
        return;
    runHandler([this] {
        setUpEdition();
        m_updatePage->setSource(updatePage(language().getText("Locale")));
        m_aboutCaption->setText(windowTitle());
    });
    if (!m_languageNoticeShown && !ignoredLanguageKeys().empty()) {
        m_languageNoticeShown = true;
        QTimer::singleShot(0, this, &MainWindow::showIgnoredLanguageKeys);
    }
}

// Said once, once the window is on screen: which texts of the language file were left built in.
void MainWindow::showIgnoredLanguageKeys()
{
    std::string message = language().getText("LangBadKeys");
    for (const std::string& key : ignoredLanguageKeys()) {
        message += '\r';
        message += key;
    }
    m_presenter->warn(this, displayText(message));
}

// Every way of closing asks first; only a yes closes the window and keeps the settings. During a run
// the question is whether to cancel it; the window closes once the run has stopped.
void MainWindow::closeEvent(QCloseEvent* event)
{
    if (isRunning()) {
        event->ignore();
        bool cancel = false;
        runHandler([&] { cancel = m_presenter->ask(this, displayText(language().getText("CancelRun"))); });
        if (cancel && isRunning()) {
            m_closeAfterRun = true;
            cancelRun();
        } else if (cancel) { // the run ended while the question was open: the answer still quits
            saveSettings();
            event->accept();
        }
        return;
    }
    bool confirmed = m_closeAfterRun;
    if (!confirmed)
        runHandler([&] { confirmed = m_presenter->ask(this, displayText(language().getText("BefExit"))); });
    if (!confirmed) {
        event->ignore();
        return;
    }
    saveSettings();
    event->accept();
}

void MainWindow::connectHandlers()
{
    for (const Operation& operation : allOperations())
        onClick(control<QPushButton>(operation.row.button), [this, &operation] { startOperation(operation); });
    onClick(control<QPushButton>(componentName::chooseSourcesButton), [this] { chooseSources(); });
    onClick(control<QPushButton>(componentName::chooseOutputButton), [this] { chooseOutput(); });
    onClick(control<QPushButton>(componentName::chooseExcludeButton), [this] { chooseExcludeFile(); });
    onClick(control<QPushButton>(componentName::listFolderButton), [this] { chooseFolderToList(); });
    onClick(control<QPushButton>(componentName::chooseKnownButton), [this] { chooseKnownAddressesFile(); });
    onClick(control<QAbstractButton>(componentName::refreshButton), [this] { reloadUpdatePage(); });
    onClick(m_cancelButton, [this] { cancelRun(); });
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &MainWindow::cancelRun);

    connect(m_sourceList, &QPlainTextEdit::textChanged, this, [this] { runHandler([this] { showSourceCount(); }); });
    connect(m_outputPath, &QLineEdit::textChanged, this, [this] { runHandler([this] { showDeletedFileName(); }); });
    connect(m_promotionLink, &LinkLabel::clicked, this, &MainWindow::showAboutTab);
    connect(m_aboutLink, &LinkLabel::clicked, this, &MainWindow::showAboutTab);
    connect(m_progressTimer, &QTimer::timeout, this, &MainWindow::showProgress);
    connect(m_runner, &OperationRunner::finished, this, &MainWindow::finishRun);
    onClick(control<QPushButton>("domainStatsButton"), [this] { showSourceDomains(); });
    for (ResultsPanel* panel : {m_resultsPanel, &m_cleanTab->resultsPanel()}) {
        connect(panel, &ResultsPanel::useAsSourcesRequested, this,
                [this](const QStringList& paths) { runHandler([&] { useAsSources(paths); }); });
        connect(panel, &ResultsPanel::undoRequested, this, [this] { runHandler([this] { undoLastRun(); }); });
        connect(panel, &ResultsPanel::domainChartRequested, this,
                [this](const QString& file) { runHandler([&] { showDomainCountsOf(file); }); });
    }
    connect(&m_cleanTab->resultsPanel(), &ResultsPanel::saveReportRequested, this,
            [this] { runHandler([this] { saveCleanReport(); }); });
    connect(m_sourceList, &QPlainTextEdit::textChanged, this, [this] { runHandler([this] { showFirstSource(); }); });
    connect(m_cleanTab, &CleanTab::startRequested, this,
            [this] { runHandler([this] { startOperation(cleanOperation()); }); });
    connect(m_cleanTab, &CleanTab::cancelRequested, this, &MainWindow::cancelRun);
}

void MainWindow::onClick(QAbstractButton* button, std::function<void()> handler)
{
    connect(button, &QAbstractButton::clicked, this, [this, handler = std::move(handler)] { runHandler(handler); });
}

void MainWindow::runHandler(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        m_presenter->showError(this, errorBoxText(QString::fromUtf8(error.what())));
    } catch (...) {
        m_presenter->showError(this, errorBoxText(text("UnknownError")));
    }
}

// The request holds the inputs as they read when the button is pressed; they stay disabled until
// the run ends. An operation reads the inputs of its own row; the fields it has none for keep the
// request's defaults.
Request MainWindow::requestFor(const Operation& operation) const
{
    Request request;
    for (const QString& line : boxLines(*m_sourceList))
        request.sources.push_back(pathOfEntry(line));
    request.outputPath = pathOfEntry(m_outputPath->text());
    request.backup = m_undo.backupMode();
    if (operation.usesCleanSteps) {
        request.clean = m_cleanTab->steps();
        request.records = m_cleanTab->recordOptions();
    } else if (operation.keyUse != KeyUse::None) { // the others work on whole lines, a table's too
        request.records = m_columnPicker->recordOptions();
    }
    for (const char* name : operation.row.controls) {
        for (const InputField& input : kInputFields) {
            if (std::string_view(name) != input.name)
                continue;
            if (const auto* text = std::get_if<std::string Request::*>(&input.field))
                request.*(*text) = input.field == RequestField(&Request::excludePath)
                                       ? pathOfEntry(control<QLineEdit>(name)->text())
                                       : fromQt(control<QLineEdit>(name)->text());
            else if (const auto* number = std::get_if<int Request::*>(&input.field))
                request.*(*number) = control<IntegerBox>(name)->value();
            else if (const auto* flag = std::get_if<bool Request::*>(&input.field))
                request.*(*flag) = control<QCheckBox>(name)->isChecked();
        }
    }
    return request;
}

QLineEdit* MainWindow::keywordBoxOf(const Operation& operation) const
{
    for (const char* name : operation.row.controls)
        for (const InputField& input : kInputFields)
            if (std::string_view(name) == input.name && input.field == RequestField(&Request::keywords))
                return control<QLineEdit>(name);
    return nullptr;
}

void MainWindow::startOperation(const Operation& operation)
{
    if (isRunning())
        return;
    // The operation refuses a size below 1 without a word; the window says why nothing happens.
    if (operation.usesLinesPerFile && m_linesPerFile->value() < 1) {
        m_presenter->warn(this, text("SplitLinesBad"));
        return;
    }
    if (operation.usesCleanSteps && !m_cleanTab->stepWithoutFile().isEmpty()) {
        m_presenter->warn(this, text("CleanNoFile") + m_cleanTab->stepWithoutFile());
        return;
    }
    const Request request = requestFor(operation);
    if (!confirmOutputOverInputs(operation, request))
        return;
    if (!m_runner->start(operation, request, language()))
        return;
    m_activeKeywords = keywordBoxOf(operation);
    m_shownFigures = PhaseFigures();
    m_lastOperation = &operation;
    setInputsEnabled(false);
    if (!operation.usesCleanSteps)
        m_busyPanel->show();
    showProgress();
    m_progressTimer->start();
}

void MainWindow::cancelRun()
{
    m_runner->cancel();
}

// The bar shows the phase and how much of it is done: a share when the amount is known, otherwise
// the bytes read so far, as a stream's size is known only at its end.
void MainWindow::showProgress()
{
    if (!isRunning())
        return;
    const OperationRunner::Progress progress = m_runner->progress();
    const QString phase = toQt(language().getText(phaseTextKey(progress.phase)));
    QProgressBar* bar = progressBarOf(*m_lastOperation);
    if (progress.total == 0) {
        const bool readsBytes = progress.phase == Phase::Reading || progress.phase == Phase::ReadingExclude;
        bar->setRange(0, 0);
        bar->setFormat(readsBytes && progress.done > 0 ? phase + QLatin1Char(' ') + readAmount(progress.done) : phase);
        return;
    }
    constexpr int kScale = 1000;
    bar->setRange(0, kScale);
    bar->setValue(m_shownFigures.shown(progress.phase, progress.done, progress.total, kScale));
    bar->setFormat(phase + QStringLiteral(" %p%"));
}

QProgressBar* MainWindow::progressBarOf(const Operation& operation) const
{
    return operation.usesCleanSteps ? &m_cleanTab->progressBar() : m_progressBar;
}

ResultsPanel* MainWindow::resultsPanelOf(const Operation& operation) const
{
    return operation.usesCleanSteps ? &m_cleanTab->resultsPanel() : m_resultsPanel;
}

void MainWindow::finishRun(const Result& result)
{
    m_progressTimer->stop();
    m_busyPanel->hide();
    setInputsEnabled(true);
    if (result.keywordsUsed && m_activeKeywords)
        m_activeKeywords->setText(toQt(*result.keywordsUsed));
    m_activeKeywords = nullptr;
    if (m_closeAfterRun) {
        close();
        return;
    }
    showResult(result);
}

// A run that is done fills the results panel (and, when asked for, the box as well); the others say
// what stopped them in a box.
void MainWindow::showResult(const Result& result)
{
    if (result.outcome == Outcome::Done) {
        m_undo.remember(result.filesWritten);
        // Undo is offered beside the results of the run it undoes, not beside an earlier run's.
        ResultsPanel* shown = m_lastOperation ? resultsPanelOf(*m_lastOperation) : m_resultsPanel;
        for (ResultsPanel* panel : {m_resultsPanel, &m_cleanTab->resultsPanel()})
            panel->setUndoAvailable(panel == shown && m_undo.available());
        shown->showResult(result, m_lastOperation && m_lastOperation->usesCounts && m_countPerDomain->isChecked());
        if (shown == m_resultsPanel)
            makeRoomForResults();
    }
    if (result.message.empty())
        return;
    const QString message = displayText(result.message);
    switch (result.outcome) {
    case Outcome::Done:
        if (m_successBoxShown)
            m_presenter->inform(this, message);
        // What went amiss beside the report (a split's files of an earlier run) in a box of its own.
        if (result.noticeWarns)
            m_presenter->warn(this, displayText(result.notice));
        break;
    case Outcome::Cancelled:
        m_presenter->inform(this, message);
        break;
    case Outcome::Refused:
    case Outcome::Failed:
        m_presenter->warn(this, message);
        break;
    case Outcome::Error:
        m_presenter->showError(this, errorBoxText(message));
        break;
    }
}

// While a run goes on, everything on the list tab but the busy panel waits, so that no input changes
// under the run and no second run starts. The operation rows still scroll.
void MainWindow::setInputsEnabled(bool enabled)
{
    for (QWidget* control : m_listToolsTab->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control == m_operationsArea)
            m_operationsArea->widget()->setEnabled(enabled);
        else if (control != m_busyPanel)
            control->setEnabled(enabled);
    }
    m_cleanTab->setRunning(!enabled, m_lastOperation && m_lastOperation->usesCleanSteps);
}

// The key column's choices come from the first source.
void MainWindow::showFirstSource()
{
    const QString first = toQt(pathOfEntry(boxLine(*m_sourceList, 0)));
    for (ColumnPicker* picker : {m_columnPicker, &m_cleanTab->columnPicker()})
        picker->showFile(first);
}

// The count label: number of source entries followed by the counter word.
void MainWindow::showSourceCount()
{
    m_sourceCount->setText(QString::number(boxLineCount(*m_sourceList)) + text("Unit"));
}

// The caption beside the keep-deleted-lines box names the deleted-lines file of the output path.
void MainWindow::showDeletedFileName()
{
    const std::string deleted = deletedFileName(fromQt(m_outputPath->text()));
    std::string caption = language().getText("CrDelFile");
    if (deleted != "_Del") {
        caption += '[';
        caption += deleted;
        caption += ']';
    }
    m_deletedFileCaption->setText(toQt(caption));
}

void MainWindow::showAboutTab()
{
    m_tabs->setCurrentWidget(m_aboutTab);
}

void MainWindow::reloadUpdatePage()
{
    m_updatePage->reload();
}

} // namespace listora
