// Files and folders dropped from the file manager on the window. The window decides where they go by
// the control they land on; a text box never inserts them as text.
#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

class QWidget;

namespace listora {

// An application-wide event filter: it takes every drag of local files over the window's widgets and
// hands the control a drop lands on, with the full paths of the drop, to `onDrop`. Other drags pass
// untouched.
class FileDropFilter : public QObject
{
    Q_OBJECT
public:
    FileDropFilter(QWidget* window, std::function<void(QWidget* target, const QStringList& paths)> onDrop);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    std::function<void(QWidget* target, const QStringList& paths)> m_onDrop;
};

} // namespace listora
