// The window program: the application titled "Listora", its main window, and the event loop until
// that window has closed. The window installs Qt's own translations for the language it shows.
#include "window/MainWindow.h"
#include "window/Presenter.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(listora::kApplicationTitle));
    QApplication::setDesktopFileName(QStringLiteral("listora"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/listora/listora.svg")));

    listora::MainWindow window;
    window.show();
    return QApplication::exec();
}
