#include "ops/KeywordMatch.h"

#include "text/TextCase.h"
#include "text/TextRoutines.h"

namespace listora {

KeywordMatch takeKeywords(Run& run)
{
    std::string keywords = upperAscii(trimmed(run.request().keywords));
    KeywordMatch match(keywords);
    run.useKeywords(std::move(keywords));
    return match;
}

} // namespace listora
