#include "ops/KeywordMatch.h"

#include "common/TextCase.h"
#include "common/TextRoutines.h"

namespace listora {

KeywordMatch takeKeywords(Run& run)
{
    std::string keywords = upperAscii(trimmed(run.request().keywords));
    KeywordMatch match(keywords);
    run.useKeywords(std::move(keywords));
    return match;
}

} // namespace listora
