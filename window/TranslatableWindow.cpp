#include "window/TranslatableWindow.h"

#include "lang/WindowCaptions.h"
#include "text/TextRoutines.h"
#include "window/Controls.h"
#include "window/WindowText.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QToolTip>
#include <QTranslator>

#include <algorithm>

namespace listora {
namespace {

constexpr int kLabelGrowth = 6;
// The language of Qt's own texts when the catalogue names none: the built-in texts'.
const char kBuiltInLocale[] = "zh_CN";

void setLanguageFont(QWidget* control)
{
    QFont font = control->font();
    TranslatableWindow::useLanguageFont(font);
    control->setFont(font);
}

// A translated label grows by a few pixels, and never stays narrower than its new caption.
void widenLabel(QLabel* label)
{
    const int fitting = label->wordWrap() ? label->width() : std::max(label->width(), label->sizeHint().width());
    label->resize(fitting + kLabelGrowth, label->height());
}

} // namespace

TranslatableWindow::TranslatableWindow(ProgramPlaces places, QWidget* parent)
    : QWidget(parent), m_places(std::move(places))
{
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(12);
    setFont(font);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(235, 239, 243));
    setPalette(colours);
    setAutoFillBackground(true);
}

std::string TranslatableWindow::componentKey(const QObject* owner, const QObject* control)
{
    return fromQt(owner->objectName() + QLatin1Char('.') + control->objectName());
}

void TranslatableWindow::useLanguageFont(QFont& font)
{
    font.setFamily(QStringLiteral("MS Sans Serif"));
}

TranslatableWindow::~TranslatableWindow() = default;

void TranslatableWindow::createTranslation(const std::string& chosenFile)
{
    try {
        scanComponents(this, true);
        m_language.setDefaultText("FormCaption", fromQt(windowTitle()));
        initMessages();
        std::string path = m_places.languageFilePath();
        if (path.empty())
            path = chosenFile;
        if (!path.empty()) {
            m_ignoredLanguageKeys = m_language.loadLanguageFile(path, fromQt(objectName()));
            scanComponents(this, false);
            setWindowTitle(toQt(m_language.getText("FormCaption")));
        }
    } catch (const std::exception&) {
        // The window starts with the texts applied so far.
    }
    useQtTranslations();
}

// Qt's translations come with Qt (qt6-translations-l10n); a language Qt has none for keeps Qt's own
// English texts.
void TranslatableWindow::useQtTranslations()
{
    std::string locale(trimmed(m_language.getText("Locale")));
    if (locale.empty())
        locale = kBuiltInLocale;
    const QLocale language(toQt(locale));
    QLocale::setDefault(language);
    auto translator = std::make_unique<QTranslator>();
    if (translator->load(language, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator.get());
        m_qtTexts = std::move(translator);
    }
}

void TranslatableWindow::scanComponents(QWidget* owner, bool collect)
{
    if (!collect && owner == this)
        applyLanguageFontEverywhere();
    for (QWidget* control : ownedBy(owner))
        scanComponent(owner, control, collect);
}

void TranslatableWindow::addComponentText(const QObject* owner, const QObject* control, const QString& text)
{
    std::string bytes = fromQt(text);
    if (!trimmed(bytes).empty())
        m_language.setDefaultText(componentKey(owner, control), std::move(bytes));
}

// The window owns every control it created; a control owns only the parts it made for itself (the
// arrows of an integer box, the inner widgets of a tab widget), never the controls placed on it.
std::vector<QWidget*> TranslatableWindow::ownedBy(QWidget* owner) const
{
    std::vector<QWidget*> owned;
    if (owner == this) {
        for (const QPointer<QWidget>& control : m_components) {
            if (control)
                owned.push_back(control);
        }
        return owned;
    }
    for (QObject* child : owner->children()) {
        auto* part = qobject_cast<QWidget*>(child);
        if (part && m_owned.count(part) == 0)
            owned.push_back(part);
    }
    return owned;
}

// Kinds are tried in this order and the first that fits decides; other kinds are left alone.
void TranslatableWindow::scanComponent(QWidget* owner, QWidget* control, bool collect)
{
    scanComponents(control, collect);
    const auto translated = [&] {
        return toQt(captionFromLanguageFile(m_language.getText(componentKey(owner, control))));
    };
    const auto caption = [&](const QString& current, const auto& setCaption) {
        if (collect) {
            addComponentText(owner, control, current);
            return;
        }
        setCaption(translated());
        setLanguageFont(control);
    };

    if (auto* label = qobject_cast<QLabel*>(control)) {
        if (label->property(kTagProperty).toInt() >= kUntranslatedTag)
            return;
        caption(label->text(), [label](const QString& text) { label->setText(text); });
        if (!collect)
            widenLabel(label);
    } else if (auto* button = qobject_cast<QPushButton*>(control)) {
        caption(button->text(), [button](const QString& text) { button->setText(text); });
    } else if (qobject_cast<QLineEdit*>(control) || qobject_cast<QPlainTextEdit*>(control)) {
        control->setInputMethodHints(Qt::ImhNone); // the user's own input method stays in force
        if (!collect)
            setLanguageFont(control);
    } else if (auto* check = qobject_cast<QCheckBox*>(control)) {
        caption(check->text(), [check](const QString& text) { check->setText(text); });
    } else if (auto* tool = qobject_cast<QToolButton*>(control)) {
        caption(tool->text(), [tool](const QString& text) { tool->setText(text); });
    } else if (qobject_cast<GroupPanel*>(control)) {
        if (!collect)
            setLanguageFont(control);
    } else if (auto* bar = qobject_cast<PanelStatusBar*>(control)) {
        scanStatusBar(owner, bar, collect);
    } else if (qobject_cast<QTabWidget*>(control)) {
        if (!collect)
            setLanguageFont(control);
    } else if (auto* sheet = qobject_cast<TabPage*>(control)) {
        caption(sheet->caption(), [sheet](const QString& text) { sheet->setCaption(text); });
    }
}

// The panels' texts travel as one comma-joined text: blank first panels are dropped when collecting,
// and a translation with fewer items leaves the remaining panels as they are.
void TranslatableWindow::scanStatusBar(QWidget* owner, PanelStatusBar* bar, bool collect)
{
    if (collect) {
        std::string joined;
        for (int i = 0; i < bar->panelCount(); ++i) {
            if (trimmed(joined).empty()) {
                joined = fromQt(bar->panelText(i));
            } else {
                joined += ',';
                joined += fromQt(bar->panelText(i));
            }
        }
        addComponentText(owner, bar, toQt(joined));
        return;
    }
    bar->setJoinedTexts(toQt(m_language.getText(componentKey(owner, bar))));
    setLanguageFont(bar);
}

void TranslatableWindow::applyLanguageFontEverywhere()
{
    setLanguageFont(this);
    QFont menuFont = QApplication::font("QMenu");
    useLanguageFont(menuFont);
    QApplication::setFont(menuFont, "QMenu");
    QFont hintFont = QToolTip::font();
    useLanguageFont(hintFont);
    QToolTip::setFont(hintFont);
}

} // namespace listora
