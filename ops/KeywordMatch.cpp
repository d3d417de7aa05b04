/*
 * Reads the request's keywords as trimmed, upper-cased text, builds the automaton from it, then
 * hands that same text to the run.
 */
#include "ops/KeywordMatch.h"

#include "text/TextCase.h"
#include "text/TextRoutines.h"

namespace listora {

std::string keywordTextOf(const Run& run)
{
    return upperAscii(trimmed(run.request().keywords));
}

KeywordMatch takeKeywords(Run& run)
{
    std::string keywords = keywordTextOf(run);
    KeywordMatch match(keywords);
    run.useKeywords(std::move(keywords));
    return match;
}

} // namespace listora
