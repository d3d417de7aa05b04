// A run's result as JSON, for programs that read what a run did: the outcome, the report, the lines
// read, written and left out by reason, and the files written with their roles.
#pragma once

#include "lang/Catalogue.h"
#include "run/Request.h"

#include <string>
#include <string_view>

namespace listora {

// One JSON object, ending in a line break. `texts` gives the words of each removal reason.
std::string resultJson(std::string_view operation, const Result& result, const Catalogue& texts);

// A JSON string literal of the text, quotes included. Bytes that are not UTF-8 (a path in a legacy
// encoding) become U+FFFD, so the document stays valid.
std::string jsonString(std::string_view text);

const char* outcomeName(Outcome outcome); // "done", "refused", "failed", "cancelled", "error"

} // namespace listora
