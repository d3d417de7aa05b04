// The reason a file could not be read or written, in the catalogue's words where it is a common one.
#pragma once

#include "lang/Catalogue.h"

#include <string>
#include <string_view>

namespace listora {

// The catalogue's text for the common reasons (no such file, permission denied, disk full, file too
// large); any other reason as the system words it. A reason whose text the catalogue leaves empty is
// also given as the system words it.
std::string reasonText(const Catalogue& texts, std::string_view systemReason);

} // namespace listora
