#include "window/FileDrop.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace listora {
namespace {

QStringList localPaths(const QMimeData* data)
{
    QStringList paths;
    if (!data || !data->hasUrls())
        return paths;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    }
    return paths;
}

} // namespace

FileDropFilter::FileDropFilter(QWidget* window, std::function<void(QWidget*, const QStringList&)> onDrop)
    : QObject(window), m_window(window), m_onDrop(std::move(onDrop))
{
}

bool FileDropFilter::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != m_window)
        return false;
    auto* drop = static_cast<QDropEvent*>(event); // drag enter and move events are drop events too
    const QStringList paths = localPaths(drop->mimeData());
    if (paths.isEmpty())
        return false;
    // Only a copy: a file manager may delete the files of a drop accepted as a move.
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    if (type == QEvent::Drop)
        m_onDrop(widget, paths);
    return true;
}

} // namespace listora
