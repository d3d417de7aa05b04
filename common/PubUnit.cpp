/*
 * Small text helpers over string_view, plus two calls that pass messages on to a TRunFrame.
 */
#include "common/PubUnit.h"

#include "common/RunFrameUnit.h"

namespace listora {

std::string TPub::TextAfter(std::string_view text, std::string_view delimiter)
{
    // An empty delimiter counts as absent, since find would otherwise match it at offset 0.
    const size_t at = delimiter.empty() ? std::string_view::npos : text.find(delimiter);
    return std::string(at == std::string_view::npos ? text : text.substr(at + delimiter.size()));
}

std::string TPub::TextBefore(std::string_view text, std::string_view delimiter)
{
    const size_t at = delimiter.empty() ? std::string_view::npos : text.find(delimiter);
    return std::string(at == std::string_view::npos ? text : text.substr(0, at));
}

std::string TPub::IncludeBackslash(std::string_view path)
{
    // Only '/' is taken as a final separator; any other last byte, a backslash included, gets '/'
    // added.
    if (path.empty() || path.back() == '/')
        return std::string(path);
    return std::string(path) + "/";
}

std::string_view TPub::Trimmed(std::string_view text)
{
    // The result views the caller's text, so it must not outlive it; bytes above 127 are kept.
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= 32)
        text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32)
        text.remove_suffix(1);
    return text;
}

void TPub::ShowInfo(TRunFrame& frame, const std::string& text)
{
    frame.ShowInfo(text);
}

bool TPub::AskYesNo(TRunFrame& frame, const std::string& text)
{
    return frame.AskYesNo(text);
}

} // namespace listora
