#include "window/MainWindow.h"

#include "ops/AddressParts.h"
#include "ops/Ops.h"
#include "window/BoxLines.h"
#include "window/Controls.h"
#include "window/FileDrop.h"
#include "window/WindowText.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolButton>

namespace listora {
namespace {

const char kEditionCaption[] = "Listora--专用版";
const char kUpdatePage[] = "qrc:/listora/update.html";

} // namespace

MainWindow::MainWindow(ProgramPlaces places, std::unique_ptr<Presenter> presenter, QWidget* parent)
    : TranslatableWindow(std::move(places), parent), m_presenter(std::move(presenter))
{
    setObjectName(QStringLiteral("ToolsFrm"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    resize(804, 627);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    createControls();
    connectHandlers();
    formCreate();
}

MainWindow::~MainWindow()
{
    qApp->removeEventFilter(m_dropFilter);
    // The controls go while the window is still whole, so no signal of a dying control reaches a
    // handler of a half-destroyed window.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

// The window's creation sequence: drops, edition, translation, first tab, settings.
void MainWindow::formCreate()
{
    m_dropFilter =
        new FileDropFilter(this, [this](const QStringList& paths) { runHandler([&] { handleFileDrop(paths); }); });
    qApp->installEventFilter(m_dropFilter);
    setAcceptDrops(true);
    editionSetUp();
    TranslatableWindow::formCreate();
    PageControl1->setCurrentWidget(TabSheet1);
    loadSettings();
}

void MainWindow::initMessages()
{
    TranslatableWindow::initMessages();
    mutableLanguage().registerMessages();
}

void MainWindow::editionSetUp()
{
    lblCaption->setText(QString());
    setWindowTitle(QString::fromUtf8(kEditionCaption));
    Label25->hide();
    Panel3->show();
}

void MainWindow::showEvent(QShowEvent* event)
{
    TranslatableWindow::showEvent(event);
    if (event->spontaneous()) // a window restored from the task bar is not shown anew
        return;
    runHandler([this] {
        editionSetUp();
        WebBrowser1->setSource(QUrl(QString::fromLatin1(kUpdatePage)));
        lblCaption->setText(windowTitle());
    });
}

// Every way of closing asks first; only a yes closes the window and keeps the settings.
void MainWindow::closeEvent(QCloseEvent* event)
{
    bool confirmed = false;
    runHandler([&] { confirmed = askYesNo(language().getText("BefExit")); });
    if (!confirmed) {
        event->ignore();
        return;
    }
    saveSettings();
    event->accept();
}

void MainWindow::connectHandlers()
{
    struct ClickRow {
        const char* button;
        void (MainWindow::*handler)();
    };
    const ClickRow clicks[] = {
        {"Button6", &MainWindow::button6Click},
        {"Button7", &MainWindow::button7Click},
        {"Button8", &MainWindow::button8Click},
        {"Button9", &MainWindow::button9Click},
        {"Button10", &MainWindow::button10Click},
        {"Button13", &MainWindow::button13Click},
        {"Button15", &MainWindow::button15Click},
        {"Button17", &MainWindow::button17Click},
        {"Button18", &MainWindow::button18Click},
        {"Button19", &MainWindow::button19Click},
        {"Button20", &MainWindow::button20Click},
        {"Button21", &MainWindow::button21Click},
        {"Button22", &MainWindow::button22Click},
        {"Button23", &MainWindow::button23Click},
        {"Button24", &MainWindow::button24Click},
        {"Button25", &MainWindow::button25Click},
        {"Button26", &MainWindow::button26Click},
        {"Button27", &MainWindow::button27Click},
        {"Button29", &MainWindow::button29Click},
        {"Button11", &MainWindow::button11Click},
        {"Button12", &MainWindow::button12Click},
        {"Button14", &MainWindow::button14Click},
        {"Button16", &MainWindow::button16Click},
        {"Button28", &MainWindow::button28Click},
        {"SpeedButton43", &MainWindow::speedButton43Click},
    };
    for (const ClickRow& row : clicks)
        onClick(findChild<QAbstractButton*>(QString::fromLatin1(row.button)), row.handler);

    connect(edtSourceAddr, &QPlainTextEdit::textChanged, this,
            [this] { runHandler([this] { edtSourceAddrChange(); }); });
    connect(edtOutAddr, &QLineEdit::textChanged, this, [this] { runHandler([this] { edtOutAddrChange(); }); });
    connect(Label25, &LinkLabel::clicked, this, &MainWindow::showAboutTab);
    connect(Label26, &LinkLabel::clicked, this, &MainWindow::showAboutTab);
}

void MainWindow::onClick(QAbstractButton* button, void (MainWindow::*handler)())
{
    connect(button, &QAbstractButton::clicked, this,
            [this, handler] { runHandler([this, handler] { (this->*handler)(); }); });
}

void MainWindow::runHandler(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        m_presenter->showError(this, errorBoxText(QString::fromUtf8(error.what())));
    } catch (...) {
        m_presenter->showError(this, errorBoxText(QStringLiteral("未知错误")));
    }
}

void MainWindow::button6Click()
{
    groupByDomain(*this);
}
void MainWindow::button7Click()
{
    sortAddresses(*this);
}
void MainWindow::button8Click()
{
    splitOutput(*this);
}
void MainWindow::button9Click()
{
    mergeFiles(*this);
}
void MainWindow::button10Click()
{
    removeDuplicates(*this);
}
void MainWindow::button13Click()
{
    excludeList(*this);
}
void MainWindow::button15Click()
{
    deleteByKeywords(*this);
}
void MainWindow::button17Click()
{
    appendSuffix(*this);
}
void MainWindow::button18Click()
{
    extractFromText(*this);
}
void MainWindow::button19Click()
{
    toUpperCase(*this);
}
void MainWindow::button20Click()
{
    toLowerCase(*this);
}
void MainWindow::button21Click()
{
    stripIllegalChars(*this);
}
void MainWindow::button22Click()
{
    extractUserNames(*this);
}
void MainWindow::button23Click()
{
    extractDomains(*this);
}
void MainWindow::button24Click()
{
    dropInvalidAddresses(*this);
}
void MainWindow::button25Click()
{
    countAddresses(*this);
}
void MainWindow::button26Click()
{
    onePerDomain(*this);
}
void MainWindow::button27Click()
{
    extractNewAddresses(*this);
}
void MainWindow::button29Click()
{
    extractContaining(*this);
}

// The count label: number of source entries followed by the counter word.
void MainWindow::edtSourceAddrChange()
{
    Label27->setText(QString::number(boxLineCount(*edtSourceAddr)) + toQt(language().getText("Unit")));
}

// The caption beside cbxDelete names the deleted-lines file of the current output path.
void MainWindow::edtOutAddrChange()
{
    const std::string deleted = deletedFileName(fromQt(edtOutAddr->text()));
    std::string caption = language().getText("CrDelFile");
    if (deleted != "_Del") {
        caption += '[';
        caption += deleted;
        caption += ']';
    }
    Label35->setText(toQt(caption));
}

void MainWindow::showAboutTab()
{
    PageControl1->setCurrentWidget(TabSheet8);
}

void MainWindow::speedButton43Click()
{
    WebBrowser1->reload();
}

} // namespace listora
