// The controls of the main window and their layouts: the four tabs, the inputs and buttons of the list
// tab, the status bar. Growing the window gives the room to the source list; when it is too small for
// every operation row, the rows scroll.
#include "window/MainWindow.h"

#include "lang/WindowCaptions.h"
#include "window/ComponentNames.h"
#include "window/Controls.h"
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
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>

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
QHBoxLayout* newRow(std::initializer_list<QWidget*> controls)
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

void addRow(QVBoxLayout* column, std::initializer_list<QWidget*> controls)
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

QWidget* MainWindow::addOperation(QWidget* parent, const char* numberName, const char* buttonName, QPushButton*& button)
{
    QWidget* number = addRowNumber(parent, numberName);
    button = addButton(parent, buttonName);
    m_rowButtons.push_back(button);
    return number;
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
    column->addLayout(newRow({sourceCaption, m_sourceCount, sourceNote, nullptr, chooseSources}));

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
    output->addLayout(newRow({coloured(addLabel(page, componentName::outputPathNote), kGreen), nullptr, m_aboutLink}),
                      1, 1, 1, 2);
    output->setColumnStretch(1, 1);
    column->addLayout(output);

    for (QPushButton* button : {listFolder, chooseSources, chooseOutput})
        button->setMinimumWidth(kSideButtonWidth);

    m_operationsArea = new VerticalScrollArea(page);
    auto* operations = new QWidget;
    QVBoxLayout* rows = newColumn(operations, 0);
    rows->setSpacing(kOperationRowGap);
    createOperationRows(operations, rows);
    createHiddenOperationRows(operations, rows);
    m_extractContainingButton = addButton(operations, componentName::extractContainingButton);
    m_containingKeywords = addEdit(operations, componentName::containingKeywords);
    m_containingKeywords->setFixedWidth(kKeywordsWidth);
    rows->addLayout(newRow({addRowNumber(operations, nullptr), m_extractContainingButton,
                            addLabel(operations, componentName::containingCaption), m_containingKeywords,
                            addLabel(operations, componentName::containingTail), nullptr}));
    m_operationsArea->setWidget(operations);
    column->addWidget(m_operationsArea);

    QLabel* slowNote = styled(coloured(addLabel(page, componentName::slowNote), kRed), false, false, 15);
    slowNote->setWordWrap(true); // a long translation takes a second line rather than widening the window
    createBusyPanel(page);
    QHBoxLayout* bottomRow = newRow({slowNote, m_busyPanel});
    bottomRow->setStretchFactor(slowNote, 1);
    column->addLayout(bottomRow);
}

// The busy panel: the phase of the run going on, how far it has got, and a button to cancel it. It
// keeps its room while hidden, so nothing moves when a run starts.
void MainWindow::createBusyPanel(TabPage* page)
{
    m_busyPanel = own(new GroupPanel(page), componentName::busyPanel);
    m_busyPanel->setFrameShape(QFrame::StyledPanel);
    QLabel* caption = coloured(addLabel(m_busyPanel, componentName::busyCaption), kBlue);
    m_progressBar = own(new QProgressBar(m_busyPanel), componentName::progressBar);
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

// Rows 1 to 8: the operations whose buttons are shown.
void MainWindow::createOperationRows(QWidget* parent, QVBoxLayout* rows)
{
    addRow(rows, {addOperation(parent, componentName::groupByDomainNumber, componentName::groupByDomainButton,
                               m_groupByDomainButton),
                  m_groupByDomainButton, nullptr});
    addRow(rows, {addOperation(parent, componentName::sortNumber, componentName::sortButton, m_sortButton),
                  m_sortButton, addLabel(parent, componentName::sortNote), nullptr});
    addRow(rows, {addOperation(parent, componentName::mergeNumber, componentName::mergeButton, m_mergeButton),
                  m_mergeButton, addLabel(parent, componentName::mergeNote), nullptr});

    QWidget* splitNumber = addOperation(parent, componentName::splitNumber, componentName::splitButton, m_splitButton);
    QLabel* every = addLabel(parent, componentName::splitEvery);
    m_linesPerFile = own(new IntegerBox(parent), componentName::linesPerFile);
    m_linesPerFile->setFixedWidth(kLinesPerFileWidth);
    m_linesPerFile->setText(QStringLiteral("200000"));
    addRow(rows, {splitNumber, m_splitButton, every, m_linesPerFile, addLabel(parent, componentName::splitLinesPerFile),
                  nullptr});

    addRow(rows, {addOperation(parent, componentName::removeDuplicatesNumber, componentName::removeDuplicatesButton,
                               m_removeDuplicatesButton),
                  m_removeDuplicatesButton, addLabel(parent, componentName::removeDuplicatesNote), nullptr});

    QWidget* excludeNumber =
        addOperation(parent, componentName::excludeNumber, componentName::excludeButton, m_excludeButton);
    QPushButton* chooseExclude = addButton(parent, componentName::chooseExcludeButton);
    m_excludePath = addEdit(parent, componentName::excludePath);
    addRow(rows, {excludeNumber, m_excludeButton, chooseExclude, m_excludePath});

    QWidget* deleteNumber = addOperation(parent, componentName::deleteNumber, componentName::deleteByKeywordsButton,
                                         m_deleteByKeywordsButton);
    QLabel* containing = addLabel(parent, componentName::deleteContaining);
    m_keywords = addEdit(parent, componentName::keywords);
    m_keywords->setFixedWidth(kKeywordsWidth);
    QLabel* willRemove = addLabel(parent, componentName::deleteWillRemove);
    m_keepDeletedLines = addCheckBox(parent, componentName::keepDeletedLines);
    // The caption names the deleted-lines file, however long its name: it takes the room there is.
    m_deletedFileCaption = coloured(addLabel(parent, componentName::deletedFileCaption), kTeal);
    m_deletedFileCaption->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    QHBoxLayout* deleteRow = newRow({deleteNumber, m_deleteByKeywordsButton, containing, m_keywords, willRemove,
                                     m_keepDeletedLines, m_deletedFileCaption});
    deleteRow->setStretchFactor(m_deletedFileCaption, 1);
    rows->addLayout(deleteRow);
    addRow(rows, {addRowNumber(parent, nullptr), addLabel(parent, componentName::deleteNote), nullptr});

    m_suffixPanel = own(new GroupPanel(parent), componentName::suffixPanel);
    QWidget* suffixNumber = addOperation(m_suffixPanel, componentName::suffixNumber, componentName::appendSuffixButton,
                                         m_appendSuffixButton);
    m_suffix = addEdit(m_suffixPanel, componentName::suffix);
    m_suffix->setFixedWidth(kSuffixWidth);
    m_suffix->setText(QStringLiteral(","));
    m_suffixPanel->setLayout(newRow({suffixNumber, m_appendSuffixButton, m_suffix, nullptr}));
    rows->addWidget(m_suffixPanel);
}

// Rows 9 to 17: complete operations that show only when the user asks for every operation.
void MainWindow::createHiddenOperationRows(QWidget* parent, QVBoxLayout* rows)
{
    m_moreOperations = new QWidget(parent);
    QWidget* more = m_moreOperations;
    QVBoxLayout* moreRows = newColumn(more, 0);
    moreRows->setSpacing(kOperationRowGap);
    addRow(moreRows, {addOperation(more, componentName::extractFromTextNumber, componentName::extractFromTextButton,
                                   m_extractFromTextButton),
                      m_extractFromTextButton, nullptr});
    addRow(moreRows, {addOperation(more, componentName::caseNumber, componentName::upperCaseButton, m_upperCaseButton),
                      m_upperCaseButton, m_lowerCaseButton = addButton(more, componentName::lowerCaseButton), nullptr});
    addRow(moreRows, {addOperation(more, componentName::stripNumber, componentName::stripIllegalCharsButton,
                                   m_stripIllegalCharsButton),
                      m_stripIllegalCharsButton, nullptr});
    addRow(moreRows,
           {addOperation(more, componentName::userNamesNumber, componentName::extractUserNamesButton,
                         m_extractUserNamesButton),
            m_extractUserNamesButton, m_appendUserNames = addCheckBox(more, componentName::appendUserNames), nullptr});
    QWidget* domainsNumber =
        addOperation(more, componentName::domainsNumber, componentName::extractDomainsButton, m_extractDomainsButton);
    m_appendDomains = addCheckBox(more, componentName::appendDomains);
    m_countPerDomain = addCheckBox(more, componentName::countPerDomain);
    addRow(moreRows, {domainsNumber, m_extractDomainsButton, m_appendDomains, m_countPerDomain, nullptr});
    addRow(moreRows,
           {addOperation(more, componentName::dropInvalidNumber, componentName::dropInvalidButton, m_dropInvalidButton),
            m_dropInvalidButton, nullptr});
    addRow(moreRows, {addOperation(more, componentName::countNumber, componentName::countButton, m_countButton),
                      m_countButton, nullptr});
    addRow(moreRows, {addOperation(more, componentName::onePerDomainNumber, componentName::onePerDomainButton,
                                   m_onePerDomainButton),
                      m_onePerDomainButton, nullptr});
    QWidget* newAddressesNumber = addOperation(more, componentName::newAddressesNumber,
                                               componentName::extractNewAddressesButton, m_extractNewAddressesButton);
    QPushButton* chooseKnown = addButton(more, componentName::chooseKnownButton);
    m_knownAddressesPath = addEdit(more, componentName::knownAddressesPath);
    addRow(moreRows, {newAddressesNumber, m_extractNewAddressesButton, chooseKnown, m_knownAddressesPath});

    rows->addWidget(more);
    more->hide();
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
