// The files named on the window program's command line, as a desktop launcher ("Open with") passes
// them: they join the source list.
#pragma once

#include <QStringList>

namespace listora {

// The files among `arguments` (those after the program's name, once Qt has taken its own options), as
// absolute paths. A word starting with "-" is an option, not a file, unless it follows "--".
QStringList filesNamedOnCommandLine(const QStringList& arguments);

} // namespace listora
