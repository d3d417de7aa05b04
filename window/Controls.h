// The control kinds the window needs beyond Qt's own: an integer box that shows any text it is given,
// a status bar of fixed-width panels, tab pages that know their caption, plain panels, clickable
// labels, one-line labels for paths that may be long, and an area whose rows scroll when there is not
// room for them all.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QString>
#include <QWidget>

#include <vector>

class QToolButton;

namespace listora {

// A one-line box with up and down arrows that step its value by one; no lower or upper bound. Its text
// may be anything (a settings file can put any text there); the arrows read a text that is not an
// integer as 0. Typing accepts digits and signs only.
class IntegerBox : public QLineEdit
{
    Q_OBJECT
public:
    explicit IntegerBox(QWidget* parent = nullptr);
    // Its text read as a whole number (blanks around it and a "+" allowed); 0 when it is not one.
    int value() const;
    void step(int delta);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* m_up;
    QToolButton* m_down;
};

// A status bar made of panels of fixed widths, each showing one text.
class PanelStatusBar : public QWidget
{
    Q_OBJECT
public:
    explicit PanelStatusBar(QWidget* parent = nullptr);
    void addPanel(int width, const QString& text = {});
    int panelCount() const { return static_cast<int>(m_panels.size()); }
    QString panelText(int index) const { return m_panels.at(static_cast<size_t>(index)).text; }
    void setPanelText(int index, const QString& text);
    // Sets the panels' texts from one comma-joined text (blanks split too, unless quoted); a text of
    // fewer items leaves the remaining panels as they are.
    void setJoinedTexts(const QString& joined);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct PanelItem {
        int width;
        QString text;
    };
    std::vector<PanelItem> m_panels;
};

// A page of a QTabWidget whose caption is the text of its tab.
class TabPage : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
    QString caption() const;
    void setCaption(const QString& caption);
};

// A plain container that groups controls.
class GroupPanel : public QFrame
{
    Q_OBJECT
public:
    using QFrame::QFrame;
};

// A label that reacts to a click, shown with a pointing hand.
class LinkLabel : public QLabel
{
    Q_OBJECT
public:
    explicit LinkLabel(QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// A one-line label for a text that may be long, a path above all: it asks for the room of a short text
// only, so that a long one never widens the window, and when its room is too narrow shows the text cut
// in the middle, keeping the file name. text() is the whole text.
class PathLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A scroll area that asks for the whole height of its content and scrolls it only when the window
// gives it less; it never scrolls sideways, so it is always at least as wide as its content needs.
class VerticalScrollArea : public QScrollArea
{
    Q_OBJECT
public:
    explicit VerticalScrollArea(QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace listora
