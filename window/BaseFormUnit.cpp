#include "window/BaseFormUnit.h"

#include "common/PubUnit.h"
#include "window/Controls.h"
#include "window/WindowText.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QToolTip>

#include <algorithm>

namespace listora {
namespace {

constexpr int kLabelGrowth = 6;

void SetLanguageFont(QWidget* control)
{
    QFont font = control->font();
    TBaseFrm::UseLanguageFont(font);
    control->setFont(font);
}

// A translated label grows by a few pixels, and never stays narrower than its new caption.
void WidenLabel(QLabel* label)
{
    const int fitting = label->wordWrap() ? label->width() : std::max(label->width(), label->sizeHint().width());
    label->resize(fitting + kLabelGrowth, label->height());
}

} // namespace

TBaseFrm::TBaseFrm(TProgramPlaces places, QWidget* parent) : QWidget(parent), m_places(std::move(places))
{
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(12);
    setFont(font);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(235, 239, 243));
    setPalette(colours);
    setAutoFillBackground(true);
}

std::string TBaseFrm::ComponentKey(const QObject* owner, const QObject* control)
{
    return FromQt(owner->objectName() + QLatin1Char('.') + control->objectName());
}

void TBaseFrm::UseLanguageFont(QFont& font)
{
    font.setFamily(QStringLiteral("MS Sans Serif"));
}

void TBaseFrm::FormCreate()
{
    try {
        ScanComponents(this, true);
        m_language.SetDefaultText("FormCaption", FromQt(windowTitle()));
        InitMessages();
        const std::string path = m_places.LanguageFilePath();
        if (path.empty())
            return;
        m_language.LoadLanguageFile(path, FromQt(objectName()));
        ScanComponents(this, false);
        setWindowTitle(ToQt(m_language.GetText("FormCaption")));
    } catch (const std::exception&) {
        // The window starts with the texts applied so far.
    }
}

void TBaseFrm::ScanComponents(QWidget* owner, bool collect)
{
    if (!collect && owner == this)
        ApplyLanguageFontEverywhere();
    for (QWidget* control : OwnedBy(owner))
        ScanComponent(owner, control, collect);
}

void TBaseFrm::AddComponentText(const QObject* owner, const QObject* control, const QString& text)
{
    std::string bytes = FromQt(text);
    if (!TPub::Trimmed(bytes).empty())
        m_language.SetDefaultText(ComponentKey(owner, control), std::move(bytes));
}

// The window owns every control it created; a control owns only the parts it made for itself (the
// arrows of an integer box, the inner widgets of a tab widget), never the controls placed on it.
std::vector<QWidget*> TBaseFrm::OwnedBy(QWidget* owner) const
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
void TBaseFrm::ScanComponent(QWidget* owner, QWidget* control, bool collect)
{
    ScanComponents(control, collect);
    const auto translated = [&] { return ToQt(m_language.GetText(ComponentKey(owner, control))); };
    const auto caption = [&](const QString& current, const auto& setCaption) {
        if (collect) {
            AddComponentText(owner, control, current);
            return;
        }
        setCaption(translated());
        SetLanguageFont(control);
    };

    if (auto* label = qobject_cast<QLabel*>(control)) {
        if (label->property(kTagProperty).toInt() >= kUntranslatedTag)
            return;
        caption(label->text(), [label](const QString& text) { label->setText(text); });
        if (!collect)
            WidenLabel(label);
    } else if (auto* button = qobject_cast<QPushButton*>(control)) {
        caption(button->text(), [button](const QString& text) { button->setText(text); });
    } else if (qobject_cast<QLineEdit*>(control) || qobject_cast<QPlainTextEdit*>(control)) {
        control->setInputMethodHints(Qt::ImhNone); // the user's own input method stays in force
        if (!collect)
            SetLanguageFont(control);
    } else if (auto* check = qobject_cast<QCheckBox*>(control)) {
        caption(check->text(), [check](const QString& text) { check->setText(text); });
    } else if (auto* tool = qobject_cast<QToolButton*>(control)) {
        caption(tool->text(), [tool](const QString& text) { tool->setText(text); });
    } else if (qobject_cast<TPanel*>(control)) {
        if (!collect)
            SetLanguageFont(control);
    } else if (auto* bar = qobject_cast<TStatusBar*>(control)) {
        ScanStatusBar(owner, bar, collect);
    } else if (qobject_cast<QTabWidget*>(control)) {
        if (!collect)
            SetLanguageFont(control);
    } else if (auto* sheet = qobject_cast<TTabSheet*>(control)) {
        caption(sheet->Caption(), [sheet](const QString& text) { sheet->SetCaption(text); });
    }
}

// The panels' texts travel as one comma-joined text: blank first panels are dropped when collecting,
// and a translation with fewer items leaves the remaining panels as they are.
void TBaseFrm::ScanStatusBar(QWidget* owner, TStatusBar* bar, bool collect)
{
    if (collect) {
        std::string joined;
        for (int i = 0; i < bar->PanelCount(); ++i) {
            if (TPub::Trimmed(joined).empty()) {
                joined = FromQt(bar->PanelText(i));
            } else {
                joined += ',';
                joined += FromQt(bar->PanelText(i));
            }
        }
        AddComponentText(owner, bar, ToQt(joined));
        return;
    }
    TStringList items;
    items.SetCommaJoined(m_language.GetText(ComponentKey(owner, bar)));
    for (int i = 0; i < bar->PanelCount() && i < items.LineCount(); ++i)
        bar->SetPanelText(i, ToQt(items.LineAt(i)));
    SetLanguageFont(bar);
}

void TBaseFrm::ApplyLanguageFontEverywhere()
{
    SetLanguageFont(this);
    QFont menuFont = QApplication::font("QMenu");
    UseLanguageFont(menuFont);
    QApplication::setFont(menuFont, "QMenu");
    QFont hintFont = QToolTip::font();
    UseLanguageFont(hintFont);
    QToolTip::setFont(hintFont);
}

} // namespace listora
