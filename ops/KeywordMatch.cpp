#include "ops/KeywordMatch.h"

#include "common/PubUnit.h"
#include "common/TextCase.h"
#include "list/StringListUnit.h"

#include <algorithm>

namespace listora {

// Each comma becomes a line break and the text is split as a file would be, so any other break in
// the text separates items too and a final comma adds no item.
TKeywordMatch::TKeywordMatch(std::string_view keywordText)
{
    std::string text;
    text.reserve(keywordText.size());
    for (char c : keywordText) {
        if (c == ',')
            text += "\r\n";
        else
            text += c;
    }
    for (std::string_view item : SplitTextLines(text)) {
        const std::string_view keyword = TPub::Trimmed(item);
        if (!keyword.empty())
            m_keywords.emplace_back(keyword);
    }
}

bool TKeywordMatch::Matches(std::string_view line) const
{
    if (m_keywords.empty())
        return false;
    const std::string upper = UpperAscii(TPub::Trimmed(line));
    return std::any_of(m_keywords.begin(), m_keywords.end(),
                       [&upper](const std::string& keyword) { return upper.find(keyword) != std::string::npos; });
}

TKeywordMatch TakeKeywords(TRunFrame& frame, TInput box)
{
    frame.SetInputText(box, UpperAscii(TPub::Trimmed(frame.InputText(box))));
    return TKeywordMatch(frame.InputText(box));
}

} // namespace listora
