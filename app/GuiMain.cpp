// The window program: the application titled "Listora", its main window, and the event loop until
// that window has closed.
#include "list/TemporaryFiles.h"
#include "window/MainWindow.h"
#include "window/Presenter.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char* argv[])
{
    listora::guardTemporaryFilesAgainstSignals(true);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(listora::kApplicationTitle));
    QApplication::setDesktopFileName(QStringLiteral("listora"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/listora/listora.svg")));

    // Qt's own texts (the buttons of the message boxes, the file dialogs) in the user's language,
    // where the system has them.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    listora::MainWindow window;
    window.show();
    return QApplication::exec();
}
