#include "ops/KeywordMatch.h"

#include "common/TextCase.h"
#include "common/TextRoutines.h"
#include "list/LineList.h"

#include <algorithm>

namespace listora {

// Each comma becomes a line break and the text is split as a file would be, so any other break in
// the text separates items too and a final comma adds no item.
KeywordMatch::KeywordMatch(std::string_view keywordText)
{
    std::string text;
    text.reserve(keywordText.size());
    for (char c : keywordText) {
        if (c == ',')
            text += "\r\n";
        else
            text += c;
    }
    for (std::string_view item : splitTextLines(text)) {
        const std::string_view keyword = trimmed(item);
        if (!keyword.empty())
            m_keywords.emplace_back(keyword);
    }
}

bool KeywordMatch::matches(std::string_view line) const
{
    if (m_keywords.empty())
        return false;
    const std::string upper = upperAscii(trimmed(line));
    return std::any_of(m_keywords.begin(), m_keywords.end(),
                       [&upper](const std::string& keyword) { return upper.find(keyword) != std::string::npos; });
}

KeywordMatch takeKeywords(Run& run)
{
    std::string keywords = upperAscii(trimmed(run.request().keywords));
    KeywordMatch match(keywords);
    run.useKeywords(std::move(keywords));
    return match;
}

} // namespace listora
