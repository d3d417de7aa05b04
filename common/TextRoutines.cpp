/*
 * Small text helpers: cutting text at the first delimiter, adding a trailing slash to a path, and
 * trimming blank bytes from both ends.
 */
#include "common/TextRoutines.h"

namespace listora {

std::string textAfter(std::string_view text, std::string_view delimiter)
{
    // An empty delimiter is treated as not found, so textAfter and textBefore both return the
    // whole text, just as they do when the delimiter is absent.
    const size_t at = delimiter.empty() ? std::string_view::npos : text.find(delimiter);
    return std::string(at == std::string_view::npos ? text : text.substr(at + delimiter.size()));
}

std::string textBefore(std::string_view text, std::string_view delimiter)
{
    const size_t at = delimiter.empty() ? std::string_view::npos : text.find(delimiter);
    return std::string(at == std::string_view::npos ? text : text.substr(0, at));
}

std::string withTrailingSlash(std::string_view path)
{
    if (path.empty() || path.back() == '/')
        return std::string(path);
    return std::string(path) + "/";
}

std::string_view trimmed(std::string_view text)
{
    // Every byte up to 32 counts as blank, so tabs, CR, LF and other control bytes are trimmed as
    // well as spaces.
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= 32)
        text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32)
        text.remove_suffix(1);
    return text;
}

} // namespace listora
