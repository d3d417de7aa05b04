// Files dropped from the file manager anywhere on the window become entries of the source list; the
// box they land on never inserts them as text.
#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

class QWidget;

namespace listora {

// An application-wide event filter: it takes every drag of local files over the window's widgets and
// hands the full paths of a drop to `onDrop`. Other drags pass untouched.
class FileDropFilter : public QObject
{
    Q_OBJECT
public:
    FileDropFilter(QWidget* window, std::function<void(const QStringList&)> onDrop);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    std::function<void(const QStringList&)> m_onDrop;
};

} // namespace listora
