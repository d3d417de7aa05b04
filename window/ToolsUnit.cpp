/*
 * The main tools window builds its controls, connects their handlers, then runs a creation
 * sequence that ends by loading the settings. Every button click, text change and file drop
 * reaches its handler through RunHandler, which turns any thrown exception into an error box so
 * nothing escapes the Qt slot. Each numbered button hands the window itself to an operation
 * function, which reads the inputs through the run frame. Closing asks first and writes the
 * settings only on a yes.
 */
#include "window/ToolsUnit.h"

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

// The order matters. ConnectHandlers finds buttons by object name, so the controls must exist
// first. FormCreate comes last so that the loaded settings fire the handlers just connected.
TToolsFrm::TToolsFrm(TProgramPlaces places, std::unique_ptr<TPresenter> presenter, QWidget* parent)
    : TBaseFrm(std::move(places), parent), m_presenter(std::move(presenter))
{
    setObjectName(QStringLiteral("ToolsFrm"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    resize(804, 627);
    // Centres the 804×627 frame in the primary screen's free area. Without a screen, the window
    // stays where Qt puts it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    CreateControls();
    ConnectHandlers();
    FormCreate();
}

TToolsFrm::~TToolsFrm()
{
    // The drop filter sits on the whole application, not on this window, so it has to be taken off
    // here. Otherwise the application keeps calling it after the window is gone.
    qApp->removeEventFilter(m_dropFilter);
    // The controls go while the window is still whole, so no signal of a dying control reaches a
    // handler of a half-destroyed window.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

// The window's creation sequence: drops, edition, translation, first tab, settings.
void TToolsFrm::FormCreate()
{
    // A drop on any widget of the application reaches this callback. Running HandleFileDrop inside
    // RunHandler turns a failed drop into an error box.
    m_dropFilter =
        new TFileDropFilter(this, [this](const QStringList& paths) { RunHandler([&] { HandleFileDrop(paths); }); });
    qApp->installEventFilter(m_dropFilter);
    setAcceptDrops(true);
    // EditionSetUp runs again on the first show, after the base creation may have changed the
    // captions.
    EditionSetUp();
    TBaseFrm::FormCreate();
    PageControl1->setCurrentWidget(TabSheet1);
    // Settings are loaded last, once every control exists and its change handler is connected.
    LoadSettings();
}

void TToolsFrm::InitMessages()
{
    TBaseFrm::InitMessages();
    MutableLanguage().RegisterMessages();
}

void TToolsFrm::EditionSetUp()
{
    // The caption is left empty here and filled from the window title on the first real show.
    lblCaption->setText(QString());
    setWindowTitle(QString::fromUtf8(kEditionCaption));
    Label25->hide();
    Panel3->show();
}

void TToolsFrm::showEvent(QShowEvent* event)
{
    TBaseFrm::showEvent(event);
    if (event->spontaneous()) // a window restored from the task bar is not shown anew
        return;
    // The page load and the captions run inside RunHandler, so a failure while showing gives an
    // error box instead of an escaping exception.
    RunHandler([this] {
        EditionSetUp();
        WebBrowser1->setSource(QUrl(QString::fromLatin1(kUpdatePage)));
        lblCaption->setText(windowTitle());
    });
}

// Every way of closing asks first; only a yes closes the window and keeps the settings.
void TToolsFrm::closeEvent(QCloseEvent* event)
{
    // The flag starts false, so if the question itself throws, the error is shown and the window
    // stays open.
    bool confirmed = false;
    RunHandler([&] { confirmed = AskYesNo(Language().GetText("BefExit")); });
    if (!confirmed) {
        event->ignore();
        return;
    }
    SaveSettings();
    event->accept();
}

void TToolsFrm::ConnectHandlers()
{
    // Pairs a button's object name with the member function it runs.
    struct TClickRow {
        const char* button;
        void (TToolsFrm::*handler)();
    };
    const TClickRow clicks[] = {
        {"Button6", &TToolsFrm::Button6Click},
        {"Button7", &TToolsFrm::Button7Click},
        {"Button8", &TToolsFrm::Button8Click},
        {"Button9", &TToolsFrm::Button9Click},
        {"Button10", &TToolsFrm::Button10Click},
        {"Button13", &TToolsFrm::Button13Click},
        {"Button15", &TToolsFrm::Button15Click},
        {"Button17", &TToolsFrm::Button17Click},
        {"Button18", &TToolsFrm::Button18Click},
        {"Button19", &TToolsFrm::Button19Click},
        {"Button20", &TToolsFrm::Button20Click},
        {"Button21", &TToolsFrm::Button21Click},
        {"Button22", &TToolsFrm::Button22Click},
        {"Button23", &TToolsFrm::Button23Click},
        {"Button24", &TToolsFrm::Button24Click},
        {"Button25", &TToolsFrm::Button25Click},
        {"Button26", &TToolsFrm::Button26Click},
        {"Button27", &TToolsFrm::Button27Click},
        {"Button29", &TToolsFrm::Button29Click},
        {"Button11", &TToolsFrm::Button11Click},
        {"Button12", &TToolsFrm::Button12Click},
        {"Button14", &TToolsFrm::Button14Click},
        {"Button16", &TToolsFrm::Button16Click},
        {"Button28", &TToolsFrm::Button28Click},
        {"SpeedButton43", &TToolsFrm::SpeedButton43Click},
    };
    // Buttons are looked up by object name among the window's children, so these names must match
    // the ones CreateControls gives.
    for (const TClickRow& row : clicks)
        OnClick(findChild<QAbstractButton*>(QString::fromLatin1(row.button)), row.handler);

    connect(edtSourceAddr, &QPlainTextEdit::textChanged, this,
            [this] { RunHandler([this] { edtSourceAddrChange(); }); });
    connect(edtOutAddr, &QLineEdit::textChanged, this, [this] { RunHandler([this] { edtOutAddrChange(); }); });
    connect(Label25, &TLinkLabel::clicked, this, &TToolsFrm::ShowAboutTab);
    connect(Label26, &TLinkLabel::clicked, this, &TToolsFrm::ShowAboutTab);
}

void TToolsFrm::OnClick(QAbstractButton* button, void (TToolsFrm::*handler)())
{
    // The member pointer is captured by value, so each connection keeps its own handler after the
    // table goes out of scope.
    connect(button, &QAbstractButton::clicked, this,
            [this, handler] { RunHandler([this, handler] { (this->*handler)(); }); });
}

// A std::exception shows its what() text, read as UTF-8. Anything else thrown shows a fixed
// message.
void TToolsFrm::RunHandler(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        m_presenter->ShowError(this, ErrorBoxText(QString::fromUtf8(error.what())));
    } catch (...) {
        m_presenter->ShowError(this, ErrorBoxText(QStringLiteral("未知错误")));
    }
}

void TToolsFrm::Button6Click()
{
    GroupByDomain(*this);
}
void TToolsFrm::Button7Click()
{
    SortAddresses(*this);
}
void TToolsFrm::Button8Click()
{
    SplitOutput(*this);
}
void TToolsFrm::Button9Click()
{
    MergeFiles(*this);
}
void TToolsFrm::Button10Click()
{
    RemoveDuplicates(*this);
}
void TToolsFrm::Button13Click()
{
    ExcludeList(*this);
}
void TToolsFrm::Button15Click()
{
    DeleteByKeywords(*this);
}
void TToolsFrm::Button17Click()
{
    AppendSuffix(*this);
}
void TToolsFrm::Button18Click()
{
    ExtractFromText(*this);
}
void TToolsFrm::Button19Click()
{
    ToUpperCase(*this);
}
void TToolsFrm::Button20Click()
{
    ToLowerCase(*this);
}
void TToolsFrm::Button21Click()
{
    StripIllegalChars(*this);
}
void TToolsFrm::Button22Click()
{
    ExtractUserNames(*this);
}
void TToolsFrm::Button23Click()
{
    ExtractDomains(*this);
}
void TToolsFrm::Button24Click()
{
    DropInvalidAddresses(*this);
}
void TToolsFrm::Button25Click()
{
    CountAddresses(*this);
}
void TToolsFrm::Button26Click()
{
    OnePerDomain(*this);
}
void TToolsFrm::Button27Click()
{
    ExtractNewAddresses(*this);
}
void TToolsFrm::Button29Click()
{
    ExtractContaining(*this);
}

// The count label: number of source entries followed by the counter word.
void TToolsFrm::edtSourceAddrChange()
{
    // With three lines in the source box, the label reads "3" followed by the catalogue's Unit
    // word.
    Label27->setText(QString::number(BoxLineCount(*edtSourceAddr)) + ToQt(Language().GetText("Unit")));
}

// The caption beside cbxDelete names the deleted-lines file of the current output path.
void TToolsFrm::edtOutAddrChange()
{
    // When DeletedFileName returns exactly "_Del", the caption is the bare text. Any other name is
    // added in square brackets after it.
    const std::string deleted = DeletedFileName(FromQt(edtOutAddr->text()));
    std::string caption = Language().GetText("CrDelFile");
    if (deleted != "_Del") {
        caption += '[';
        caption += deleted;
        caption += ']';
    }
    Label35->setText(ToQt(caption));
}

void TToolsFrm::ShowAboutTab()
{
    // Both link labels connected in ConnectHandlers bring the window to this tab.
    PageControl1->setCurrentWidget(TabSheet8);
}

void TToolsFrm::SpeedButton43Click()
{
    // Reloads the page that showEvent set on the first show.
    WebBrowser1->reload();
}

} // namespace listora
