// The reason a file could not be read or written, in the catalogue's words where it is a common one.
#pragma once

#include "io/FileIo.h"
#include "lang/Catalogue.h"

#include <string>

namespace listora {

// The catalogue's text for the common reasons (no such file, permission denied, disk full, file too
// large, out of memory, interrupted, a folder, a name too long, a read-only file system); any other reason as the
// system words it. A reason whose text the catalogue leaves empty is also given as the system words it.
std::string reasonText(const Catalogue& texts, const FileError& failure);

} // namespace listora
