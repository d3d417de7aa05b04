// The keywords of a box (comma-separated, letter case ignored) and the test whether a line holds one.
#pragma once

#include "common/RunFrame.h"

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
    bool matches(std::string_view line) const;

private:
    std::vector<std::string> m_keywords; // trimmed, not empty, in the order typed
};

// Rewrites the box as its trimmed, upper-cased text, so that the box and the settings show the
// keywords as they are used, and returns the keywords read back from it.
KeywordMatch takeKeywords(RunFrame& frame, Input box);

} // namespace listora
