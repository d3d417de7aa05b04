// The keywords of a box (comma-separated, letter case ignored) and the test whether a line holds one.
#pragma once

#include "ops/KeywordAutomaton.h"
#include "run/Run.h"

namespace listora {

// One pass over a line, however many keywords there are.
using KeywordMatch = KeywordAutomaton;

// The keywords of the request, taken as their trimmed, upper-cased text; the run remembers that text,
// so that the window's box and the settings show the keywords as they were used.
KeywordMatch takeKeywords(Run& run);
// The keywords of the request as takeKeywords takes them, for an operation that tells the run later.
std::string keywordTextOf(const Run& run);

} // namespace listora
