/*
 * Gathers the file arguments as absolute paths. Before the first "--", words starting with "-" are
 * skipped as options; that "--" is dropped, and every later word is a file.
 */
#include "window/CommandLineFiles.h"

#include <QFileInfo>

namespace listora {

QStringList filesNamedOnCommandLine(const QStringList& arguments)
{
    QStringList files;
    bool optionsEnded = false;
    for (const QString& argument : arguments) {
        // A second "--" is taken as a file name.
        if (!optionsEnded && argument == QLatin1String("--"))
            optionsEnded = true;
        else if (optionsEnded || !argument.startsWith(QLatin1Char('-')))
            files.append(QFileInfo(argument).absoluteFilePath()); // the window's folder may change
    }
    return files;
}

} // namespace listora
