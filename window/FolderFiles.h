// The files a folder holds, for the boxes that list files: a folder dropped or chosen adds the files
// of its whole tree.
#pragma once

#include <QString>
#include <QStringList>

namespace listora {

// Every file below the folder, depth first: a subfolder's files come where the subfolder is met. Names
// are taken in byte order so that listings are reproducible; hidden files count like any other. A
// folder reached through a symbolic link is not entered, so a link back up cannot loop.
void appendTreeFiles(const QString& folder, QStringList& entries);

// The paths with each folder among them replaced by the files of its tree.
QStringList withFolderFiles(const QStringList& paths);

} // namespace listora
