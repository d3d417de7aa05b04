// The window program: the application titled "Listora", its main window, and the event loop until
// that window has closed. The window installs Qt's own translations for the language it shows.
#include "io/TemporaryFiles.h"
#include "lang/VersionNotice.h"
#include "window/CommandLineFiles.h"
#include "window/MainWindow.h"
#include "window/Presenter.h"

#include <QApplication>
#include <QIcon>

#include <iostream>
#include <string_view>

namespace {

// Answers --help and --version without opening a window, so that they work without a display (the
// manual page is made from them).
bool answeredWithoutWindow(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--")
            break;
        if (argument == "--version") {
            std::cout << listora::versionNotice("listora", LISTORA_VERSION);
            return true;
        }
        if (argument == "--help" || argument == "-h") {
            std::cout
                << "Usage: listora [OPTION]... [FILE]...\n"
                   "Open the Listora window: tidy lists of e-mail addresses kept in text files, one address\n"
                   "per line. Each FILE joins the source list; a folder adds every file of its tree. Every\n"
                   "operation of the window also runs without it through listora-cli(1).\n"
                   "\n"
                   "Options:\n"
                   "  -h, --help     print this help and exit\n"
                   "  --version      print the version and exit\n"
                   "  --             end the options: every word after it is a FILE\n"
                   "\n"
                   "The window also takes Qt's own options, such as -platform NAME and -style NAME.\n"
                   "\n"
                   "Files:\n"
                   "  tools-setting.ini  the inputs of the window, kept beside the program when new files can be\n"
                   "                     written there, otherwise in $XDG_CONFIG_HOME/listora/\n"
                   "  ToolsBig5.ini      a language file that replaces the window's captions and messages, looked\n"
                   "                     for in the same two places\n";
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    if (answeredWithoutWindow(argc, argv))
        return 0;
    listora::guardTemporaryFilesAgainstSignals(true);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(listora::kApplicationTitle));
    QApplication::setDesktopFileName(QStringLiteral("listora"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/listora/listora.svg")));

    listora::MainWindow window;
    // Files opened with Listora from a file manager join the source list, as if dropped on it.
    window.addDroppedFiles(nullptr, listora::filesNamedOnCommandLine(QApplication::arguments().mid(1)));
    window.show();
    return QApplication::exec();
}
