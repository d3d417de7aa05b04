// The keywords of a box (comma-separated, letter case ignored) and the test whether a line holds one.
#pragma once

#include "common/Run.h"
#include "ops/KeywordAutomaton.h"

#include <string>
#include <string_view>
#include <vector>

namespace listora {

class KeywordMatch
{
public:
    // Splits an upper-cased keyword text at every ASCII comma; blank items are kept out, as they
    // never match.
    explicit KeywordMatch(std::string_view keywordText);

    // Whether some keyword occurs, byte for byte, in the trimmed and upper-cased line.
    bool matches(std::string_view line) const { return m_automaton.matches(line); }

private:
    KeywordAutomaton m_automaton; // one pass over a line, however many keywords there are
};

// The keywords of the request, taken as their trimmed, upper-cased text; the run remembers that text,
// so that the window's box and the settings show the keywords as they were used.
KeywordMatch takeKeywords(Run& run);

} // namespace listora
