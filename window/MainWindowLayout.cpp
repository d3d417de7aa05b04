// The controls of the main window: the four tabs, the inputs and buttons of the list tab, the status bar.
#include "window/MainWindow.h"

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
    auto* label = Own(new QLabel(caption, page), name);
    label->move(x, y);
    label->adjustSize();
    return label;
}

QPushButton* MainWindow::addButton(QWidget* page, const char* name, const QString& caption, const QRect& box)
{
    auto* button = Own(new QPushButton(caption, page), name);
    button->setGeometry(box);
    return button;
}

QLineEdit* MainWindow::addEdit(QWidget* page, const char* name, const QRect& box)
{
    auto* edit = Own(new QLineEdit(page), name);
    edit->setGeometry(box);
    return edit;
}

QCheckBox* MainWindow::addCheckBox(QWidget* page, const char* name, const QString& caption, const QRect& box)
{
    auto* check = Own(new QCheckBox(caption, page), name);
    check->setGeometry(box);
    return check;
}

TabPage* MainWindow::addTab(const char* name, const QString& caption)
{
    auto* page = Own(new TabPage, name);
    page->setAutoFillBackground(true);
    PageControl1->addTab(page, caption);
    return page;
}

void MainWindow::createControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    PageControl1 = Own(new QTabWidget(this), "PageControl1");
    StatusBar1 = Own(new PanelStatusBar(this), "StatusBar1");
    layout->addWidget(PageControl1, 1);
    layout->addWidget(StatusBar1);
    StatusBar1->addPanel(450, text("Listora：开放源代码的邮件地址列表整理工具"));
    StatusBar1->addPanel(50);

    TabSheet1 = addTab("TabSheet1", text("地址整理"));
    createListToolsTab(TabSheet1);
    TabSheet2 = addTab("TabSheet2", text("读取邮件标头"));
    createMailHeaderTab(TabSheet2);
    TabSheet8 = addTab("TabSheet8", text("关于系统"));
    createAboutTab(TabSheet8);
    TabSheet10 = addTab("TabSheet10", text("官方更新"));
    createUpdateTab(TabSheet10);
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet2), false);
}

void MainWindow::createListToolsTab(TabPage* page)
{
    coloured(addLabel(page, "Label28", text("提示：当选择的目录下文件个数超过1000个时请用“选择所有”按钮，否则选不全！"),
                      8, 10),
             kRed);
    Label25 = Own(new LinkLabel(page), "Label25");
    Label25->setText(text("请点击这里，查看本程序的使用条款与联系方式！"));
    Label25->move(470, 10);
    styled(coloured(Label25, kRed), true, true);
    addButton(page, "Button16", text("选择所有(&A)"), {700, 4, 88, 24});

    addLabel(page, "Label2", text("源地址"), 8, 38);
    Label27 = coloured(addLabel(page, "Label27", QString(), 50, 38), kRed);
    Label27->resize(66, Label27->fontMetrics().height());
    coloured(addLabel(page, "Label18", text("注意：可以输入多个源地址，一行一个。    源地址格式如\"/mail/mail1.txt\""),
                      120, 38),
             kGreen);
    addButton(page, "Button11", text("打开(&O)"), {700, 32, 88, 24});
    edtSourceAddr = Own(new QPlainTextEdit(page), "edtSourceAddr");
    edtSourceAddr->setGeometry(8, 60, 780, 110);
    edtSourceAddr->setLineWrapMode(QPlainTextEdit::NoWrap);
    edtSourceAddr->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edtSourceAddr->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    addLabel(page, "Label3", text("输出地址"), 8, 183);
    coloured(addLabel(page, "Label24", text("说明：最后生成的邮件地址文件！如 /mail/最后生成的邮件地址.txt"), 64, 207),
             kGreen);
    edtOutAddr = addEdit(page, "edtOutAddr", {64, 179, 540, 22});
    addButton(page, "Button12", text("选地址(&S)"), {612, 178, 88, 24});
    Label26 = Own(new LinkLabel(page), "Label26");
    Label26->setText(text("本程序是开放源代码的项目，\n点击这里查看使用条款与联系方式"));
    Label26->move(520, 204);
    styled(coloured(Label26, kBlue), false, true);

    createOperationRows(page);
    createHiddenOperationRows(page);

    addButton(page, "Button29", text("提取"), {28, 486, 60, 24});
    addLabel(page, "Label40", text("包含"), 96, 491);
    edtGet = addEdit(page, "edtGet", {126, 487, 200, 22});
    addLabel(page, "Label41", text("的地址"), 332, 491);
    styled(
        coloured(addLabel(page, "Label16", text("注意：如果整理的地址较多，可能会较慢，请耐心等待！"), 8, 524), kRed),
        false, false, 15);

    Panel1 = Own(new GroupPanel(page), "Panel1");
    Panel1->setFrameShape(QFrame::StyledPanel);
    Panel1->setGeometry(540, 514, 248, 34);
    coloured(addLabel(Panel1, "Label17", text("正在整理，请稍候..."), 8, 10), kBlue);
    Animate1 = Own(new QProgressBar(Panel1), "Animate1");
    Animate1->setRange(0, 0); // a busy bar: it moves without a value
    Animate1->setTextVisible(false);
    Animate1->setGeometry(132, 9, 108, 16);
    Panel1->hide();
}

// Rows 1 to 8: the operations whose buttons are shown.
void MainWindow::createOperationRows(TabPage* page)
{
    const auto row = [&](const char* numberLabel, const char* number, const char* button, const char* caption, int y) {
        addLabel(page, numberLabel, text(number), 8, y + 5);
        addButton(page, button, text(caption), {28, y, 150, 24});
    };
    row("Label4", "1.", "Button6", "同一域名在一起输出", 234);
    row("Label5", "2.", "Button7", "打乱输出", 262);
    addLabel(page, "Label9", text("打乱原则是只按字符串排序！"), 186, 267);
    row("Label7", "3.", "Button9", "合并输出", 290);
    addLabel(page, "Label10", text("只把多个文件合并在一起，不做任何其他的改变！"), 186, 295);
    row("Label8", "4.", "Button8", "分割输出", 318);
    addLabel(page, "Label13", text("每"), 186, 323);
    SpinEdit1 = Own(new IntegerBox(page), "SpinEdit1");
    SpinEdit1->setGeometry(204, 319, 90, 22);
    SpinEdit1->setText(QStringLiteral("200000"));
    addLabel(page, "Label14", text("一个文件！"), 300, 323);
    row("Label11", "5.", "Button10", "过虑重复后输出", 346);
    addLabel(page, "Label12", text("跟2差不多，但同时过虑重复的，如果数量多，可能较慢！"), 186, 351);
    row("Label19", "6.", "Button13", "排除后输出", 374);
    addButton(page, "Button14", text("选择排除的地址文件"), {186, 374, 130, 24});
    edtExceptFile = addEdit(page, "edtExceptFile", {322, 375, 466, 22});
    row("Label20", "7.", "Button15", "删除后输出", 402);
    addLabel(page, "Label21", text("包含"), 186, 407);
    Edit1 = addEdit(page, "Edit1", {216, 403, 200, 22});
    addLabel(page, "Label23", text("将删除"), 424, 407);
    cbxDelete = addCheckBox(page, "cbxDelete", QString(), {466, 405, 18, 18});
    Label35 = coloured(addLabel(page, "Label35", text("同时生成删除的文件"), 486, 407), kTeal);
    Label35->resize(302, Label35->height());
    addLabel(page, "Label22", text("说明：执行后将删除包含有这些关键词的地址！可输入多个，逗号分隔！"), 28, 432);

    Panel3 = Own(new GroupPanel(page), "Panel3");
    Panel3->setGeometry(0, 452, 420, 28);
    addLabel(Panel3, "Label29", text("8."), 8, 7);
    addButton(Panel3, "Button17", text("在地址后追加"), {28, 2, 150, 24});
    Edit2 = addEdit(Panel3, "Edit2", {186, 3, 60, 22});
    Edit2->setText(QStringLiteral(","));
}

// Rows 9 to 17: complete operations whose buttons the window creates hidden and never shows.
void MainWindow::createHiddenOperationRows(TabPage* page)
{
    const auto row = [&](const char* numberLabel, const char* number, const char* button, const char* caption, int y,
                         int width = 150) {
        QLabel* label = addLabel(page, numberLabel, text(number), 556, y + 5);
        QPushButton* pushButton = addButton(page, button, text(caption), {580, y, width, 24});
        hideAll({label, pushButton});
    };
    row("Label30", "9.", "Button18", "从文件中提取地址", 234);
    row("Label31", "10.", "Button19", "转大写", 262, 72);
    hideAll({addButton(page, "Button20", text("转小写"), {656, 262, 72, 24})});
    row("Label32", "11.", "Button21", "删除不合法的字符", 290);
    row("Label33", "12.", "Button22", "提取字典", 318, 100);
    cbxUser = addCheckBox(page, "cbxUser", text("追加"), {686, 321, 60, 18});
    row("Label34", "13.", "Button23", "提取域名", 346, 100);
    cbxDomain = addCheckBox(page, "cbxDomain", text("追加"), {686, 349, 50, 18});
    CheckBox1 = addCheckBox(page, "CheckBox1", text("统计个数"), {736, 349, 60, 18});
    hideAll({cbxUser, cbxDomain, CheckBox1});
    row("Label36", "14.", "Button24", "删除含非法字符地址", 374);
    row("Label37", "15.", "Button25", "统计", 402, 60);
    row("Label38", "16.", "Button26", "一个域名只取一个地址", 430);
    row("Label39", "17.", "Button27", "提取新地址", 458, 90);
    QPushButton* chooseFile = addButton(page, "Button28", text("选择排除的地址文件"), {674, 458, 114, 24});
    edtExceptFile2 = addEdit(page, "edtExceptFile2", {580, 486, 208, 22});
    hideAll({chooseFile, edtExceptFile2});
}

// The mail-header tab is hidden, and its button does nothing.
void MainWindow::createMailHeaderTab(TabPage* page)
{
    addButton(page, "btnRead", text("读取(&R)"), {8, 8, 88, 24});
}

void MainWindow::createAboutTab(TabPage* page)
{
    lblCaption = styled(addLabel(page, "lblCaption", QString(), 16, 16), true, false, 16);
    lblCaption->resize(760, 24);
    QLabel* terms =
        addLabel(page, "Label42",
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
        addLabel(page, "Label43",
                 text("联系方式\n\n"
                      "问题、建议和错误报告，请提交到本项目代码仓库的问题跟踪（issue）中。"
                      "提交时请写明程序的版本、操作步骤和所用文件的样例（请先删去其中真实的邮件地址）。"),
                 16, 250);
    contacts->setWordWrap(true);
    contacts->setGeometry(16, 250, 760, 90);
    contacts->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The version is the program's own, not a caption to translate.
    QLabel* version = addLabel(page, "Label44", text("版本 ") + QStringLiteral(LISTORA_VERSION), 16, 352);
    version->setProperty(kTagProperty, kUntranslatedTag);
}

void MainWindow::createUpdateTab(TabPage* page)
{
    auto* layout = new QVBoxLayout(page);
    auto* refresh = Own(new QToolButton(page), "SpeedButton43");
    refresh->setText(text("刷新(&R)"));
    refresh->setAutoRaise(true);
    refresh->setMinimumWidth(80);
    WebBrowser1 = Own(new QTextBrowser(page), "WebBrowser1");
    WebBrowser1->setOpenLinks(false); // the bundled page links nowhere outside itself
    layout->addWidget(refresh, 0, Qt::AlignLeft);
    layout->addWidget(WebBrowser1, 1);
}

} // namespace listora
