// The controls of the main window: the four tabs, the inputs and buttons of the list tab, the status bar.
#include "window/MainWindow.h"

#include "window/ComponentNames.h"
#include "window/Controls.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

#include <initializer_list>

namespace listora {
namespace {

const QColor kRed(255, 0, 0);
const QColor kGreen(0, 128, 0);
const QColor kBlue(0, 0, 255);
const QColor kTeal(0, 128, 128);

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

template <class Control> Control* coloured(Control* control, const QColor& colour)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, colour);
    control->setPalette(palette);
    return control;
}

// Changes a label's font and fits the label to its caption again.
QLabel* styled(QLabel* label, bool bold, bool underline, int pixelSize = 0)
{
    QFont font = label->font();
    font.setBold(bold);
    font.setUnderline(underline);
    if (pixelSize > 0)
        font.setPixelSize(pixelSize);
    label->setFont(font);
    label->adjustSize();
    return label;
}

void hideAll(std::initializer_list<QWidget*> controls)
{
    for (QWidget* control : controls)
        control->hide();
}

} // namespace

QLabel* MainWindow::addLabel(QWidget* page, const char* name, const QString& caption, int x, int y)
{
    auto* label = own(new QLabel(caption, page), name);
    label->move(x, y);
    label->adjustSize();
    return label;
}

QPushButton* MainWindow::addButton(QWidget* page, const char* name, const QString& caption, const QRect& box)
{
    auto* button = own(new QPushButton(caption, page), name);
    button->setGeometry(box);
    return button;
}

QLineEdit* MainWindow::addEdit(QWidget* page, const char* name, const QRect& box)
{
    auto* edit = own(new QLineEdit(page), name);
    edit->setGeometry(box);
    return edit;
}

QCheckBox* MainWindow::addCheckBox(QWidget* page, const char* name, const QString& caption, const QRect& box)
{
    auto* check = own(new QCheckBox(caption, page), name);
    check->setGeometry(box);
    return check;
}

TabPage* MainWindow::addTab(const char* name, const QString& caption)
{
    auto* page = own(new TabPage, name);
    page->setAutoFillBackground(true);
    m_tabs->addTab(page, caption);
    return page;
}

void MainWindow::createControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_tabs = own(new QTabWidget(this), componentName::tabs);
    m_statusBar = own(new PanelStatusBar(this), componentName::statusBar);
    layout->addWidget(m_tabs, 1);
    layout->addWidget(m_statusBar);
    m_statusBar->addPanel(450, text("Listora：开放源代码的邮件地址列表整理工具"));
    m_statusBar->addPanel(50);

    m_listToolsTab = addTab(componentName::listToolsTab, text("地址整理"));
    createListToolsTab(m_listToolsTab);
    m_mailHeaderTab = addTab(componentName::mailHeaderTab, text("读取邮件标头"));
    createMailHeaderTab(m_mailHeaderTab);
    m_aboutTab = addTab(componentName::aboutTab, text("关于系统"));
    createAboutTab(m_aboutTab);
    m_updateTab = addTab(componentName::updateTab, text("官方更新"));
    createUpdateTab(m_updateTab);
    m_tabs->setTabVisible(m_tabs->indexOf(m_mailHeaderTab), false);
}

void MainWindow::createListToolsTab(TabPage* page)
{
    coloured(addLabel(page, componentName::folderHint,
                      text("提示：当选择的目录下文件个数超过1000个时请用“选择所有”按钮，否则选不全！"), 8, 10),
             kRed);
    m_promotionLink = own(new LinkLabel(page), componentName::promotionLink);
    m_promotionLink->setText(text("请点击这里，查看本程序的使用条款与联系方式！"));
    m_promotionLink->move(470, 10);
    styled(coloured(m_promotionLink, kRed), true, true);
    addButton(page, componentName::listFolderButton, text("选择所有(&A)"), {700, 4, 88, 24});

    addLabel(page, componentName::sourceListCaption, text("源地址"), 8, 38);
    m_sourceCount = coloured(addLabel(page, componentName::sourceCount, QString(), 50, 38), kRed);
    m_sourceCount->resize(66, m_sourceCount->fontMetrics().height());
    coloured(addLabel(page, componentName::sourceListNote,
                      text("注意：可以输入多个源地址，一行一个。    源地址格式如\"/mail/mail1.txt\""), 120, 38),
             kGreen);
    addButton(page, componentName::chooseSourcesButton, text("打开(&O)"), {700, 32, 88, 24});
    m_sourceList = own(new QPlainTextEdit(page), componentName::sourceList);
    m_sourceList->setGeometry(8, 60, 780, 110);
    m_sourceList->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_sourceList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_sourceList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    addLabel(page, componentName::outputPathCaption, text("输出地址"), 8, 183);
    coloured(addLabel(page, componentName::outputPathNote,
                      text("说明：最后生成的邮件地址文件！如 /mail/最后生成的邮件地址.txt"), 64, 207),
             kGreen);
    m_outputPath = addEdit(page, componentName::outputPath, {64, 179, 540, 22});
    addButton(page, componentName::chooseOutputButton, text("选地址(&S)"), {612, 178, 88, 24});
    m_aboutLink = own(new LinkLabel(page), componentName::aboutLink);
    m_aboutLink->setText(text("本程序是开放源代码的项目，\n点击这里查看使用条款与联系方式"));
    m_aboutLink->move(520, 204);
    styled(coloured(m_aboutLink, kBlue), false, true);

    createOperationRows(page);
    createHiddenOperationRows(page);

    m_extractContainingButton =
        addButton(page, componentName::extractContainingButton, text("提取"), {28, 486, 60, 24});
    addLabel(page, componentName::containingCaption, text("包含"), 96, 491);
    m_containingKeywords = addEdit(page, componentName::containingKeywords, {126, 487, 200, 22});
    addLabel(page, componentName::containingTail, text("的地址"), 332, 491);
    styled(coloured(addLabel(page, componentName::slowNote, text("注意：如果整理的地址较多，可能会较慢，请耐心等待！"),
                             8, 524),
                    kRed),
           false, false, 15);

    createBusyPanel(page);
}

// The busy panel: the phase of the run going on, how far it has got, and a button to cancel it.
void MainWindow::createBusyPanel(TabPage* page)
{
    m_busyPanel = own(new GroupPanel(page), componentName::busyPanel);
    m_busyPanel->setFrameShape(QFrame::StyledPanel);
    m_busyPanel->setGeometry(404, 514, 384, 34);
    coloured(addLabel(m_busyPanel, componentName::busyCaption, text("正在整理，请稍候..."), 8, 10), kBlue);
    m_progressBar = own(new QProgressBar(m_busyPanel), componentName::progressBar);
    m_progressBar->setRange(0, 0); // a busy bar until the run says how much there is to do
    m_progressBar->setGeometry(126, 8, 168, 18);
    m_cancelButton = addButton(m_busyPanel, componentName::cancelButton, text("取消(&C)"), {300, 5, 78, 24});
    m_busyPanel->hide();
}

// Rows 1 to 8: the operations whose buttons are shown.
void MainWindow::createOperationRows(TabPage* page)
{
    const auto row = [&](const char* numberLabel, const char* number, const char* button, const char* caption, int y) {
        addLabel(page, numberLabel, text(number), 8, y + 5);
        return addButton(page, button, text(caption), {28, y, 150, 24});
    };
    m_groupByDomainButton =
        row(componentName::groupByDomainNumber, "1.", componentName::groupByDomainButton, "同一域名在一起输出", 234);
    m_sortButton = row(componentName::sortNumber, "2.", componentName::sortButton, "打乱输出", 262);
    addLabel(page, componentName::sortNote, text("打乱原则是只按字符串排序！"), 186, 267);
    m_mergeButton = row(componentName::mergeNumber, "3.", componentName::mergeButton, "合并输出", 290);
    addLabel(page, componentName::mergeNote, text("只把多个文件合并在一起，不做任何其他的改变！"), 186, 295);
    m_splitButton = row(componentName::splitNumber, "4.", componentName::splitButton, "分割输出", 318);
    addLabel(page, componentName::splitEvery, text("每"), 186, 323);
    m_linesPerFile = own(new IntegerBox(page), componentName::linesPerFile);
    m_linesPerFile->setGeometry(204, 319, 90, 22);
    m_linesPerFile->setText(QStringLiteral("200000"));
    addLabel(page, componentName::splitLinesPerFile, text("一个文件！"), 300, 323);
    m_removeDuplicatesButton =
        row(componentName::removeDuplicatesNumber, "5.", componentName::removeDuplicatesButton, "过虑重复后输出", 346);
    addLabel(page, componentName::removeDuplicatesNote, text("跟2差不多，但同时过虑重复的，如果数量多，可能较慢！"),
             186, 351);
    m_excludeButton = row(componentName::excludeNumber, "6.", componentName::excludeButton, "排除后输出", 374);
    addButton(page, componentName::chooseExcludeButton, text("选择排除的地址文件"), {186, 374, 130, 24});
    m_excludePath = addEdit(page, componentName::excludePath, {322, 375, 466, 22});
    m_deleteByKeywordsButton =
        row(componentName::deleteNumber, "7.", componentName::deleteByKeywordsButton, "删除后输出", 402);
    addLabel(page, componentName::deleteContaining, text("包含"), 186, 407);
    m_keywords = addEdit(page, componentName::keywords, {216, 403, 200, 22});
    addLabel(page, componentName::deleteWillRemove, text("将删除"), 424, 407);
    m_keepDeletedLines = addCheckBox(page, componentName::keepDeletedLines, QString(), {466, 405, 18, 18});
    m_deletedFileCaption =
        coloured(addLabel(page, componentName::deletedFileCaption, text("同时生成删除的文件"), 486, 407), kTeal);
    m_deletedFileCaption->resize(302, m_deletedFileCaption->height());
    addLabel(page, componentName::deleteNote, text("说明：执行后将删除包含有这些关键词的地址！可输入多个，逗号分隔！"),
             28, 432);

    m_suffixPanel = own(new GroupPanel(page), componentName::suffixPanel);
    m_suffixPanel->setGeometry(0, 452, 420, 28);
    addLabel(m_suffixPanel, componentName::suffixNumber, text("8."), 8, 7);
    m_appendSuffixButton =
        addButton(m_suffixPanel, componentName::appendSuffixButton, text("在地址后追加"), {28, 2, 150, 24});
    m_suffix = addEdit(m_suffixPanel, componentName::suffix, {186, 3, 60, 22});
    m_suffix->setText(QStringLiteral(","));
}

// Rows 9 to 17: complete operations whose buttons the window creates hidden and never shows.
void MainWindow::createHiddenOperationRows(TabPage* page)
{
    const auto row = [&](const char* numberLabel, const char* number, const char* button, const char* caption, int y,
                         int width = 150) {
        QLabel* label = addLabel(page, numberLabel, text(number), 556, y + 5);
        QPushButton* pushButton = addButton(page, button, text(caption), {580, y, width, 24});
        hideAll({label, pushButton});
        return pushButton;
    };
    m_extractFromTextButton =
        row(componentName::extractFromTextNumber, "9.", componentName::extractFromTextButton, "从文件中提取地址", 234);
    m_upperCaseButton = row(componentName::caseNumber, "10.", componentName::upperCaseButton, "转大写", 262, 72);
    m_lowerCaseButton = addButton(page, componentName::lowerCaseButton, text("转小写"), {656, 262, 72, 24});
    hideAll({m_lowerCaseButton});
    m_stripIllegalCharsButton =
        row(componentName::stripNumber, "11.", componentName::stripIllegalCharsButton, "删除不合法的字符", 290);
    m_extractUserNamesButton =
        row(componentName::userNamesNumber, "12.", componentName::extractUserNamesButton, "提取字典", 318, 100);
    m_appendUserNames = addCheckBox(page, componentName::appendUserNames, text("追加"), {686, 321, 60, 18});
    m_extractDomainsButton =
        row(componentName::domainsNumber, "13.", componentName::extractDomainsButton, "提取域名", 346, 100);
    m_appendDomains = addCheckBox(page, componentName::appendDomains, text("追加"), {686, 349, 50, 18});
    m_countPerDomain = addCheckBox(page, componentName::countPerDomain, text("统计个数"), {736, 349, 60, 18});
    hideAll({m_appendUserNames, m_appendDomains, m_countPerDomain});
    m_dropInvalidButton =
        row(componentName::dropInvalidNumber, "14.", componentName::dropInvalidButton, "删除含非法字符地址", 374);
    m_countButton = row(componentName::countNumber, "15.", componentName::countButton, "统计", 402, 60);
    m_onePerDomainButton =
        row(componentName::onePerDomainNumber, "16.", componentName::onePerDomainButton, "一个域名只取一个地址", 430);
    m_extractNewAddressesButton =
        row(componentName::newAddressesNumber, "17.", componentName::extractNewAddressesButton, "提取新地址", 458, 90);
    QPushButton* chooseFile =
        addButton(page, componentName::chooseKnownButton, text("选择排除的地址文件"), {674, 458, 114, 24});
    m_knownAddressesPath = addEdit(page, componentName::knownAddressesPath, {580, 486, 208, 22});
    hideAll({chooseFile, m_knownAddressesPath});
}

// The mail-header tab is hidden, and its button does nothing.
void MainWindow::createMailHeaderTab(TabPage* page)
{
    addButton(page, componentName::readHeadersButton, text("读取(&R)"), {8, 8, 88, 24});
}

void MainWindow::createAboutTab(TabPage* page)
{
    m_aboutCaption = styled(addLabel(page, componentName::aboutCaption, QString(), 16, 16), true, false, 16);
    m_aboutCaption->resize(760, 24);
    QLabel* terms =
        addLabel(page, componentName::termsText,
                 text("使用条款\n\n"
                      "Listora 是一个开放源代码的项目，许可条款以项目源代码中的说明为准，详见项目的 README 文件。\n\n"
                      "本程序按“原样”提供，不附带任何明示或默示的担保。程序只在本机读写您指定的文件，"
                      "不收集、不上传任何数据，也不访问网络。\n\n"
                      "输出文件会替换同名的已有文件，整理重要的地址列表之前请先做好备份。\n\n"
                      "请只对您有权使用的邮件地址使用本程序，并遵守当地关于电子邮件和个人信息的法律法规。"),
                 16, 56);
    terms->setWordWrap(true);
    terms->setGeometry(16, 56, 760, 180);
    terms->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QLabel* contacts =
        addLabel(page, componentName::contactsText,
                 text("联系方式\n\n"
                      "问题、建议和错误报告，请提交到本项目代码仓库的问题跟踪（issue）中。"
                      "提交时请写明程序的版本、操作步骤和所用文件的样例（请先删去其中真实的邮件地址）。"),
                 16, 250);
    contacts->setWordWrap(true);
    contacts->setGeometry(16, 250, 760, 90);
    contacts->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The version is the program's own, not a caption to translate.
    QLabel* version =
        addLabel(page, componentName::versionText, text("版本 ") + QStringLiteral(LISTORA_VERSION), 16, 352);
    version->setProperty(kTagProperty, kUntranslatedTag);
}

void MainWindow::createUpdateTab(TabPage* page)
{
    auto* layout = new QVBoxLayout(page);
    auto* refresh = own(new QToolButton(page), componentName::refreshButton);
    refresh->setText(text("刷新(&R)"));
    refresh->setAutoRaise(true);
    refresh->setMinimumWidth(80);
    m_updatePage = own(new QTextBrowser(page), componentName::updatePage);
    m_updatePage->setOpenLinks(false); // the bundled page links nowhere outside itself
    layout->addWidget(refresh, 0, Qt::AlignLeft);
    layout->addWidget(m_updatePage, 1);
}

} // namespace listora
