/*
 * Implements the window's own control kinds. IntegerBox is a line edit with two auto-repeating
 * arrow buttons laid over a right margin it keeps free. PanelStatusBar paints its list of
 * fixed-width panels itself. TabPage walks up to the enclosing QTabWidget to read or set its tab's
 * text. The scroll area and the path label adjust Qt's size hints and painting so that content
 * fits the window. The classes share no state.
 */
#include "window/Controls.h"

#include "lang/CommaText.h"
#include "text/TextRoutines.h"
#include "window/WindowText.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <climits>
#include <string>
#include <string_view>

namespace listora {
namespace {

// Room kept free at the right of the IntegerBox for the arrows; setTextMargins keeps the text from
// running under them.
constexpr int kArrowWidth = 16;
// Padding inside each panel, on the left and right of its text, and above and below it in the
// bar's height.
constexpr int kPanelPadding = 4;

QToolButton* newArrowButton(QWidget* parent, Qt::ArrowType arrow)
{
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRaise(true);
    // Auto-repeat makes a held arrow keep stepping; having no focus keeps the keyboard focus in
    // the text.
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::ArrowCursor);
    return button;
}

} // namespace

IntegerBox::IntegerBox(QWidget* parent)
    : QLineEdit(parent), m_up(newArrowButton(this, Qt::UpArrow)), m_down(newArrowButton(this, Qt::DownArrow))
{
    setTextMargins(0, 0, kArrowWidth, 0);
    connect(m_up, &QToolButton::clicked, this, [this] { step(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { step(-1); });
}

int IntegerBox::value() const
{
    return wholeNumber(this->text().trimmed().toStdString());
}

void IntegerBox::step(int delta)
{
    bool isNumber = false;
    // A text that is not an integer counts as 0, so "abc" stepped up becomes "1".
    const qint64 value = text().trimmed().toLongLong(&isNumber);
    // Stepping saturates at the int range: "2147483647" stepped up stays the same.
    const qint64 stepped = std::clamp<qint64>((isNumber ? value : 0) + delta, INT_MIN, INT_MAX);
    setText(QString::number(stepped));
}

void IntegerBox::keyPressEvent(QKeyEvent* event)
{
    // The Up and Down keys step the value instead of moving the cursor.
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        step(event->key() == Qt::Key_Up ? 1 : -1);
        return;
    }
    const QString typed = event->text();
    // Shortcuts, non-printing keys (Backspace, Delete, cursor keys), digits and signs go to the
    // line edit; any other printable character is dropped.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier) || typed.isEmpty() || !typed.at(0).isPrint() ||
        typed.at(0).isDigit() || typed.at(0) == QLatin1Char('-') || typed.at(0) == QLatin1Char('+')) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Ignoring the event passes it on to the parent widget.
    event->ignore(); // an integer box takes no letters
}

void IntegerBox::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    // The up arrow takes the top half and the down arrow the rest, inset one pixel for the frame.
    // A height of 25 gives an up arrow 11 high at y=1 and a down arrow 12 high at y=12.
    const int half = height() / 2;
    m_up->setGeometry(width() - kArrowWidth - 1, 1, kArrowWidth, half - 1);
    m_down->setGeometry(width() - kArrowWidth - 1, half, kArrowWidth, height() - half - 1);
}

PanelStatusBar::PanelStatusBar(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void PanelStatusBar::addPanel(int width, const QString& text)
{
    m_panels.push_back({width, text});
    update();
}

void PanelStatusBar::setPanelText(int index, const QString& text)
{
    // at() throws std::out_of_range for an index past the panels.
    m_panels.at(static_cast<size_t>(index)).text = text;
    update();
}

void PanelStatusBar::setJoinedTexts(const QString& joined)
{
    const std::vector<std::string> items = commaSplit(fromQt(joined));
    // Items beyond the number of panels are ignored.
    for (int i = 0; i < panelCount() && i < static_cast<int>(items.size()); ++i)
        setPanelText(i, toQt(items[static_cast<size_t>(i)]));
}

QSize PanelStatusBar::sizeHint() const
{
    // Only the height matters here; the Expanding policy lets the bar take the whole width.
    return {200, fontMetrics().height() + 2 * kPanelPadding};
}

void PanelStatusBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    int left = 0;
    for (const PanelItem& panel : m_panels) {
        // Each box is 2 pixels narrower than its panel, leaving a gap before the next one; a panel
        // past the bar's width is simply clipped.
        const QRect box(left, 1, panel.width - 2, height() - 2);
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(box.adjusted(0, 0, -1, -1));
        painter.setPen(palette().color(QPalette::WindowText));
        const QRect textBox = box.adjusted(kPanelPadding, 0, -kPanelPadding, 0);
        painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft,
                         fontMetrics().elidedText(panel.text, Qt::ElideRight, textBox.width()));
        left += panel.width;
    }
}

QString TabPage::caption() const
{
    // Walks up the ancestors because a page's direct parent is the tab widget's internal stack,
    // not the QTabWidget. A page outside any tab widget has an empty caption, and setCaption then
    // does nothing.
    for (QWidget* up = parentWidget(); up; up = up->parentWidget()) {
        if (auto* tabs = qobject_cast<QTabWidget*>(up))
            return tabs->tabText(tabs->indexOf(const_cast<TabPage*>(this)));
    }
    return {};
}

void TabPage::setCaption(const QString& caption)
{
    for (QWidget* up = parentWidget(); up; up = up->parentWidget()) {
        if (auto* tabs = qobject_cast<QTabWidget*>(up)) {
            tabs->setTabText(tabs->indexOf(this), caption);
            return;
        }
    }
}

VerticalScrollArea::VerticalScrollArea(QWidget* parent) : QScrollArea(parent)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Maximum vertical policy: the area is never taller than its content asks.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    viewport()->setAutoFillBackground(false);
}

QSize VerticalScrollArea::sizeHint() const
{
    if (!widget())
        return QScrollArea::sizeHint();
    return widget()->sizeHint();
}

// As wide as the content at its narrowest, with room for the scroll bar; as low as two rows.
QSize VerticalScrollArea::minimumSizeHint() const
{
    if (!widget())
        return QScrollArea::minimumSizeHint();
    // With a font 14 pixels high a row is 26, so the area may shrink to 52 pixels, or less when
    // the content is lower.
    const int rowHeight = fontMetrics().height() + 12;
    return {widget()->minimumSizeHint().width() + verticalScrollBar()->sizeHint().width(),
            std::min(widget()->sizeHint().height(), 2 * rowHeight)};
}

// A change of the content's size (rows shown or hidden, captions translated) changes the area's.
bool VerticalScrollArea::eventFilter(QObject* watched, QEvent* event)
{
    // updateGeometry makes the enclosing layout query the size hints again; the event still
    // reaches QScrollArea's own handling.
    if (watched == widget() && event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QScrollArea::eventFilter(watched, event);
}

QSize PathLabel::minimumSizeHint() const
{
    // Room for 16 average characters, whatever the text's length.
    return {fontMetrics().averageCharWidth() * 16, QLabel::minimumSizeHint().height()};
}

// A text that fits is drawn as any label's, selectable; one that does not, cut to the room there is.
void PathLabel::paintEvent(QPaintEvent* event)
{
    const QRect room = contentsRect();
    if (fontMetrics().horizontalAdvance(text()) <= room.width()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    // This branch bypasses QLabel's painting, so the cut text is drawn plainly; text() still
    // returns the whole text.
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(room, Qt::AlignVCenter | Qt::AlignLeft,
                     fontMetrics().elidedText(text(), Qt::ElideMiddle, room.width()));
}

LinkLabel::LinkLabel(QWidget* parent) : QLabel(parent)
{
    setCursor(Qt::PointingHandCursor);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // Emits only for a left-button release inside the label, so a press dragged off the label does
    // not count.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

} // namespace listora
