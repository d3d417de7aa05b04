// The controls of the main window and their layouts: the four tabs, the inputs and buttons of the list
// tab, the status bar. Growing the window gives the room to the source list; when it is too small for
// every operation row, the rows scroll.
#include "window/MainWindow.h"

#include "lang/WindowCaptions.h"
#include "window/CleanTab.h"
#include "window/ColumnPicker.h"
#include "window/ComponentNames.h"
#include "window/Controls.h"
#include "window/PhaseBar.h"
#include "window/ResultsPanel.h"
#include "window/WindowText.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <span>
#include <string_view>
#include <vector>

namespace listora {
namespace {

const QColor kRed(255, 0, 0);
const QColor kGreen(0, 128, 0);
const QColor kBlue(0, 0, 255);
const QColor kTeal(0, 128, 128);

// The widths and gaps of the designed form, kept where the layouts allow.
constexpr int kSideButtonWidth = 88;
constexpr int kOperationButtonWidth = 150;
constexpr int kLinesPerFileWidth = 90;
constexpr int kKeywordsWidth = 200;
constexpr int kSuffixWidth = 60;
constexpr int kSourceCountWidth = 66;
constexpr int kProgressBarWidth = 168;
constexpr int kProgressBarMinimumWidth = 96;
constexpr int kRowGap = 4;
constexpr int kOperationRowGap = 6; // the designed rows are 28 pixels apart
// The source list never gets lower than this many lines of text.
constexpr int kSourceListMinimumLines = 4;

QString builtIn(const char* name)
{
    return toQt(builtInCaption(std::string(kMainWindowName) + '.' + name));
}

template <class Control> Control* coloured(Control* control, const QColor& colour)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, colour);
    control->setPalette(palette);
    return control;
}

template <class Control> Control* styled(Control* control, bool bold, bool underline, int pixelSize = 0)
{
    QFont font = control->font();
    font.setBold(bold);
    font.setUnderline(underline);
    if (pixelSize > 0)
        font.setPixelSize(pixelSize);
    control->setFont(font);
    return control;
}

QLabel* wrapped(QLabel* label)
{
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// A row of controls from left to right; a null entry stands for the stretch that takes the spare room.
QHBoxLayout* newRow(const std::vector<QWidget*>& controls)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kRowGap + 2);
    for (QWidget* control : controls) {
        if (control)
            row->addWidget(control);
        else
            row->addStretch(1);
    }
    return row;
}

void addRow(QVBoxLayout* column, const std::vector<QWidget*>& controls)
{
    column->addLayout(newRow(controls));
}

QVBoxLayout* newColumn(QWidget* parent, int margin)
{
    auto* column = new QVBoxLayout(parent);
    column->setContentsMargins(margin, margin / 2, margin, margin / 2);
    column->setSpacing(kRowGap);
    return column;
}

// A path field or a caption of any length grows with the row; a box of fixed width does not.
bool takesSpareRoom(const QWidget* control)
{
    return (control->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag) &&
           control->maximumWidth() == QWIDGETSIZE_MAX;
}

template <class Control> Control* fixedWidth(Control* control, int width)
{
    control->setFixedWidth(width);
    return control;
}

} // namespace

QLabel* MainWindow::addLabel(QWidget* parent, const char* name)
{
    return own(new QLabel(builtIn(name), parent), name);
}

QPushButton* MainWindow::addButton(QWidget* parent, const char* name)
{
    return own(new QPushButton(builtIn(name), parent), name);
}

QLineEdit* MainWindow::addEdit(QWidget* parent, const char* name)
{
    return own(new QLineEdit(parent), name);
}

QCheckBox* MainWindow::addCheckBox(QWidget* parent, const char* name)
{
    return own(new QCheckBox(builtIn(name), parent), name);
}

TabPage* MainWindow::addTab(const char* name)
{
    auto* page = own(new TabPage, name);
    page->setAutoFillBackground(true);
    m_tabs->addTab(page, builtIn(name));
    return page;
}

QWidget* MainWindow::addRowNumber(QWidget* parent, const char* name)
{
    QWidget* cell = name ? addLabel(parent, name) : new QWidget(parent);
    m_rowNumbers.push_back(cell);
    return cell;
}

void MainWindow::createControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_menuBar = new QMenuBar(this);
    layout->setMenuBar(m_menuBar);
    m_tabs = own(new QTabWidget(this), componentName::tabs);
    m_statusBar = own(new PanelStatusBar(this), componentName::statusBar);
    layout->addWidget(m_tabs, 1);
    layout->addWidget(m_statusBar);
    m_statusBar->addPanel(450);
    m_statusBar->addPanel(50);
    m_statusBar->setJoinedTexts(builtIn(componentName::statusBar));

    m_listToolsTab = addTab(componentName::listToolsTab);
    createListToolsTab(m_listToolsTab);
    createCleanTab();
    TabPage* const mailHeaderTab = addTab(componentName::mailHeaderTab);
    createMailHeaderTab(mailHeaderTab);
    m_aboutTab = addTab(componentName::aboutTab);
    createAboutTab(m_aboutTab);
    createUpdateTab(addTab(componentName::updateTab));
    // Hidden, and disabled so that Ctrl+Tab passes it by as well.
    const int mailHeaderIndex = m_tabs->indexOf(mailHeaderTab);
    m_tabs->setTabVisible(mailHeaderIndex, false);
    m_tabs->setTabEnabled(mailHeaderIndex, false);
}

void MainWindow::createListToolsTab(TabPage* page)
{
    QVBoxLayout* column = newColumn(page, 8);

    QLabel* folderHint = coloured(addLabel(page, componentName::folderHint), kRed);
    m_promotionLink = own(new LinkLabel(page), componentName::promotionLink);
    m_promotionLink->setText(builtIn(componentName::promotionLink));
    styled(coloured(m_promotionLink, kRed), true, true);
    QPushButton* listFolder = addButton(page, componentName::listFolderButton);
    column->addLayout(newRow({folderHint, m_promotionLink, nullptr, listFolder}));

    QLabel* sourceCaption = addLabel(page, componentName::sourceListCaption);
    m_sourceCount = coloured(addLabel(page, componentName::sourceCount), kRed);
    m_sourceCount->setMinimumWidth(kSourceCountWidth);
    QLabel* sourceNote = coloured(addLabel(page, componentName::sourceListNote), kGreen);
    QPushButton* chooseSources = addButton(page, componentName::chooseSourcesButton);
    auto* domainStats = new QPushButton(page); // captioned once the catalogue is complete
    domainStats->setObjectName(QStringLiteral("domainStatsButton"));
    column->addLayout(newRow({sourceCaption, m_sourceCount, sourceNote, nullptr, domainStats, chooseSources}));

    m_sourceList = own(new QPlainTextEdit(page), componentName::sourceList);
    m_sourceList->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_sourceList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_sourceList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_sourceList->setTabChangesFocus(true);
    // Its size hint is its minimum, so the list takes whatever room the other rows leave.
    m_sourceList->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    m_sourceList->setMinimumHeight(m_sourceList->fontMetrics().lineSpacing() * kSourceListMinimumLines +
                                   m_sourceList->horizontalScrollBar()->sizeHint().height() + 8);
    column->addWidget(m_sourceList, 1);

    auto* output = new QGridLayout;
    output->setHorizontalSpacing(kRowGap + 4);
    output->setVerticalSpacing(2);
    m_outputPath = addEdit(page, componentName::outputPath);
    QPushButton* chooseOutput = addButton(page, componentName::chooseOutputButton);
    m_aboutLink = own(new LinkLabel(page), componentName::aboutLink);
    m_aboutLink->setText(builtIn(componentName::aboutLink));
    styled(coloured(m_aboutLink, kBlue), false, true);
    output->addWidget(addLabel(page, componentName::outputPathCaption), 0, 0);
    output->addWidget(m_outputPath, 0, 1);
    output->addWidget(chooseOutput, 0, 2);
    output->addItem(new QSpacerItem(kSideButtonWidth, 0), 0, 3);
    QLabel* outputNote = coloured(addLabel(page, componentName::outputPathNote), kGreen);
    // On a narrow window the note takes a second line beside the two-line link rather than running into it.
    outputNote->setWordWrap(true);
    QHBoxLayout* noteRow = newRow({outputNote, m_aboutLink});
    noteRow->setStretchFactor(outputNote, 1);
    output->addLayout(noteRow, 1, 1, 1, 2);
    output->setColumnStretch(1, 1);
    column->addLayout(output);
    m_columnPicker = new ColumnPicker(language(), page);
    column->addWidget(m_columnPicker);

    for (QPushButton* button : {listFolder, chooseSources, chooseOutput})
        button->setMinimumWidth(kSideButtonWidth);

    m_operationsArea = new VerticalScrollArea(page);
    auto* operations = new QWidget;
    QVBoxLayout* rows = newColumn(operations, 0);
    rows->setSpacing(kOperationRowGap);
    createOperationRows(operations, rows);
    m_operationsArea->setWidget(operations);
    m_resultsPanel = new ResultsPanel(language(), page);
    m_resultsPanel->hide(); // until the first run is done
    m_resultsSplit = new QSplitter(Qt::Vertical, page);
    m_resultsSplit->setObjectName(QStringLiteral("resultsSplit"));
    m_resultsSplit->setChildrenCollapsible(false);
    m_resultsSplit->addWidget(m_operationsArea);
    m_resultsSplit->addWidget(m_resultsPanel);
    m_resultsSplit->setStretchFactor(1, 1);
    // Until there are results, the rows take what they need and no more, as they would alone.
    m_resultsSplit->setSizePolicy(m_operationsArea->sizePolicy());
    column->addWidget(m_resultsSplit);

    QLabel* slowNote = styled(coloured(addLabel(page, componentName::slowNote), kRed), false, false, 15);
    slowNote->setWordWrap(true); // a long translation takes a second line rather than widening the window
    createBusyPanel(page);
    QHBoxLayout* bottomRow = newRow({slowNote, m_busyPanel});
    bottomRow->setStretchFactor(slowNote, 1);
    column->addLayout(bottomRow);
}

// The clean tab shows the list tab's sources and output, and asks for files through the window's dialogs.
void MainWindow::createCleanTab()
{
    FileDialogs dialogs{[this](const QString& fieldPath) { return chooseFiles(openDialogTitle(), fieldPath); },
                        [this](const QString& fieldPath) { return chooseSaveFile(fieldPath); }};
    m_cleanTab = new CleanTab(language(), std::move(dialogs), *m_sourceList, *m_outputPath);
    m_cleanTab->setAutoFillBackground(true);
    m_tabs->addTab(m_cleanTab, QString()); // captioned once the catalogue is complete
}

// The busy panel: the phase of the run going on, how far it has got, and a button to cancel it. It
// keeps its room while hidden, so nothing moves when a run starts.
void MainWindow::createBusyPanel(TabPage* page)
{
    m_busyPanel = own(new GroupPanel(page), componentName::busyPanel);
    m_busyPanel->setFrameShape(QFrame::StyledPanel);
    QLabel* caption = coloured(addLabel(m_busyPanel, componentName::busyCaption), kBlue);
    m_progressBar = own(new PhaseBar(m_busyPanel), componentName::progressBar);
    m_progressBar->setRange(0, 0); // a busy bar until the run says how much there is to do
    m_progressBar->setFixedHeight(18);
    m_progressBar->setMinimumWidth(kProgressBarMinimumWidth);
    m_progressBar->setMaximumWidth(kProgressBarWidth);
    m_cancelButton = addButton(m_busyPanel, componentName::cancelButton);
    QHBoxLayout* row = newRow({caption, m_progressBar, m_cancelButton});
    row->setContentsMargins(6, 2, 4, 2);
    m_busyPanel->setLayout(row);
    QSizePolicy keepsRoom = m_busyPanel->sizePolicy();
    keepsRoom.setRetainSizeWhenHidden(true);
    m_busyPanel->setSizePolicy(keepsRoom);
    m_busyPanel->hide();
}

// A row for each operation of the table, in its order. A run of rows not shown at first goes into a
// panel of its own, which shows when the user asks for every operation.
void MainWindow::createOperationRows(QWidget* parent, QVBoxLayout* rows)
{
    const std::vector<Operation>& operations = allOperations();
    QWidget* hidden = nullptr;
    QVBoxLayout* hiddenRows = nullptr;
    for (auto first = operations.begin(); first != operations.end();) {
        const auto next =
            std::find_if(first + 1, operations.end(), [](const Operation& op) { return !op.row.joinsRowAbove; });
        const std::span<const Operation> row(first, next);
        first = next;
        if (row.front().row.shownAtFirst) {
            hidden = nullptr;
            addOperationRow(parent, rows, row);
            continue;
        }
        if (!hidden) {
            hidden = new QWidget(parent);
            hiddenRows = newColumn(hidden, 0);
            hiddenRows->setSpacing(kOperationRowGap);
            rows->addWidget(hidden);
            hidden->hide();
            m_moreOperations.push_back(hidden);
        }
        addOperationRow(hidden, hiddenRows, row);
    }
}

// The row's number, then each button with the controls beside it. A numbered row's first button
// takes the width common to the rows; the row ends in a stretch unless a control of it grows.
void MainWindow::addOperationRow(QWidget* parent, QVBoxLayout* rows, std::span<const Operation> row)
{
    const OperationRow& lead = row.front().row;
    QWidget* holder = lead.panel ? own(new GroupPanel(parent), lead.panel) : parent;
    std::vector<QWidget*> controls{addRowNumber(holder, lead.number)};
    for (const Operation& operation : row) {
        QPushButton* button = addButton(holder, operation.row.button);
        if (lead.number && &operation == &row.front())
            m_rowButtons.push_back(button);
        controls.push_back(button);
        for (const char* name : operation.row.controls)
            controls.push_back(addRowControl(holder, name));
    }
    const auto growing = std::find_if(controls.begin(), controls.end(), takesSpareRoom);
    if (growing == controls.end())
        controls.push_back(nullptr);
    QHBoxLayout* line = newRow(controls);
    if (growing != controls.end())
        line->setStretchFactor(*growing, 1);
    if (holder != parent) {
        holder->setLayout(line);
        rows->addWidget(holder);
    } else {
        rows->addLayout(line);
    }
    if (lead.noteBelow)
        addRow(rows, {addRowNumber(parent, nullptr), addLabel(parent, lead.noteBelow), nullptr});
}

QWidget* MainWindow::addRowControl(QWidget* parent, const char* name)
{
    const std::string_view is = name;
    if (is == componentName::linesPerFile) {
        m_linesPerFile = fixedWidth(own(new IntegerBox(parent), name), kLinesPerFileWidth);
        m_linesPerFile->setText(QString::number(Request{}.linesPerFile));
        return m_linesPerFile;
    }
    if (is == componentName::excludePath)
        return m_excludePath = addEdit(parent, name);
    if (is == componentName::knownAddressesPath)
        return m_knownAddressesPath = addEdit(parent, name);
    if (is == componentName::keywords)
        return m_keywords = fixedWidth(addEdit(parent, name), kKeywordsWidth);
    if (is == componentName::containingKeywords)
        return m_containingKeywords = fixedWidth(addEdit(parent, name), kKeywordsWidth);
    if (is == componentName::suffix) {
        m_suffix = fixedWidth(addEdit(parent, name), kSuffixWidth);
        m_suffix->setText(toQt(Request{}.suffix));
        return m_suffix;
    }
    if (is == componentName::chooseExcludeButton || is == componentName::chooseKnownButton)
        return addButton(parent, name);
    if (is == componentName::keepDeletedLines)
        return m_keepDeletedLines = addCheckBox(parent, name);
    if (is == componentName::appendUserNames)
        return m_appendUserNames = addCheckBox(parent, name);
    if (is == componentName::appendDomains)
        return m_appendDomains = addCheckBox(parent, name);
    if (is == componentName::countPerDomain)
        return m_countPerDomain = addCheckBox(parent, name);
    if (is == componentName::deletedFileCaption) {
        // The caption names the deleted-lines file, however long its name: it takes the room there is.
        m_deletedFileCaption = coloured(addLabel(parent, name), kTeal);
        m_deletedFileCaption->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        return m_deletedFileCaption;
    }
    return addLabel(parent, name);
}

void MainWindow::alignOperationRows()
{
    int numberWidth = 0;
    for (QWidget* number : m_rowNumbers)
        numberWidth = std::max(numberWidth, number->sizeHint().width());
    int buttonWidth = kOperationButtonWidth;
    for (QPushButton* button : m_rowButtons)
        buttonWidth = std::max(buttonWidth, button->sizeHint().width());
    for (QWidget* number : m_rowNumbers)
        number->setFixedWidth(numberWidth);
    for (QPushButton* button : m_rowButtons)
        button->setFixedWidth(buttonWidth);
    m_deletedFileCaption->setMinimumWidth(m_deletedFileCaption->sizeHint().width());
}

// The mail-header tab is hidden, and its button does nothing.
void MainWindow::createMailHeaderTab(TabPage* page)
{
    QVBoxLayout* column = newColumn(page, 8);
    column->addLayout(newRow({addButton(page, componentName::readHeadersButton), nullptr}));
    column->addStretch(1);
}

void MainWindow::createAboutTab(TabPage* page)
{
    QVBoxLayout* column = newColumn(page, 16);
    column->setSpacing(12);
    m_aboutCaption = styled(addLabel(page, componentName::aboutCaption), true, false, 16);
    column->addWidget(m_aboutCaption);
    column->addWidget(wrapped(addLabel(page, componentName::termsText)));
    column->addWidget(wrapped(addLabel(page, componentName::contactsText)));
    // The version is the program's own, not a caption to translate.
    QLabel* version = addLabel(page, componentName::versionText);
    version->setText(QStringLiteral("Listora ") + QStringLiteral(LISTORA_VERSION));
    version->setProperty(kTagProperty, kUntranslatedTag);
    column->addWidget(version);
    column->addStretch(1);
}

void MainWindow::createUpdateTab(TabPage* page)
{
    auto* layout = new QVBoxLayout(page);
    auto* refresh = own(new QToolButton(page), componentName::refreshButton);
    refresh->setText(builtIn(componentName::refreshButton));
    refresh->setAutoRaise(true);
    refresh->setMinimumWidth(80);
    m_updatePage = own(new QTextBrowser(page), componentName::updatePage);
    m_updatePage->setOpenLinks(false); // the bundled page links nowhere outside itself
    layout->addWidget(refresh, 0, Qt::AlignLeft);
    layout->addWidget(m_updatePage, 1);
}

} // namespace listora
