#include "ops/KeywordMatch.h"

#include "common/TextCase.h"
#include "common/TextRoutines.h"

namespace listora {

// The automaton splits the text as a file would be split once each comma is a line break, and
// keeps blank items out, as they never match.
KeywordMatch::KeywordMatch(std::string_view keywordText) : m_automaton(keywordText) {}

KeywordMatch takeKeywords(Run& run)
{
    std::string keywords = upperAscii(trimmed(run.request().keywords));
    KeywordMatch match(keywords);
    run.useKeywords(std::move(keywords));
    return match;
}

} // namespace listora
