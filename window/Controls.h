// The control kinds the window needs beyond Qt's own: an integer box that shows any text it is given,
// a status bar of fixed-width panels, tab pages that know their caption, plain panels and clickable
// labels.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QWidget>

#include <vector>

class QToolButton;

namespace listora {

// A one-line box with up and down arrows that step its value by one; no lower or upper bound. Its text
// may be anything (a settings file can put any text there); the arrows read a text that is not an
// integer as 0. Typing accepts digits and signs only.
class TSpinEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TSpinEdit(QWidget* parent = nullptr);
    void Step(int delta);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* m_up;
    QToolButton* m_down;
};

// A status bar made of panels of fixed widths, each showing one text.
class TStatusBar : public QWidget
{
    Q_OBJECT
public:
    explicit TStatusBar(QWidget* parent = nullptr);
    void AddPanel(int width, const QString& text = {});
    int PanelCount() const { return static_cast<int>(m_panels.size()); }
    QString PanelText(int index) const { return m_panels.at(static_cast<size_t>(index)).text; }
    void SetPanelText(int index, const QString& text);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct TPanelItem {
        int width;
        QString text;
    };
    std::vector<TPanelItem> m_panels;
};

// A page of a QTabWidget whose caption is the text of its tab.
class TTabSheet : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
    QString Caption() const;
    void SetCaption(const QString& caption);
};

// A plain container that groups controls.
class TPanel : public QFrame
{
    Q_OBJECT
public:
    using QFrame::QFrame;
};

// A label that reacts to a click, shown with a pointing hand.
class TLinkLabel : public QLabel
{
    Q_OBJECT
public:
    explicit TLinkLabel(QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace listora
