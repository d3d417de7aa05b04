/*
 * Parses one section of a profile text into a map from lower-cased name to value. The constructor
 * walks the text line by line and tracks whether it is inside the first section whose name
 * matches. It records each name=value pair found there, and has and value then look up the
 * lower-cased name.
 */
#include "lang/ProfileFile.h"

#include "text/TextCase.h"

namespace listora {
namespace {

constexpr size_t kMaxValueBytes = 2047;

std::string_view trimSpacesAndTabs(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// Quotes are removed only when both ends carry the same mark: 'a' gives a, while 'a" keeps both
// marks.
std::string_view unquoted(std::string_view value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

} // namespace

ProfileSection::ProfileSection(std::string_view text, std::string_view section)
{
    const std::string wanted = lowerAscii(trimSpacesAndTabs(section));
    // Editors often start a UTF-8 file with a byte-order mark; it must not hide the first section line.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        text.remove_prefix(kByteOrderMark.size());
    bool inside = false;
    bool seen = false; // only the first section of that name counts
    size_t pos = 0;
    // The <= lets a last line without a line break still be read. A CR LF pair yields an empty
    // line between them, which is skipped because it holds no '='.
    while (pos <= text.size()) {
        size_t stop = text.find_first_of("\r\n", pos);
        if (stop == std::string_view::npos)
            stop = text.size();
        const std::string_view line = trimSpacesAndTabs(text.substr(pos, stop - pos));
        pos = stop + 1;
        if (!line.empty() && line.front() == '[') {
            const size_t close = line.find(']');
            const std::string name =
                lowerAscii(trimSpacesAndTabs(line.substr(1, close == std::string_view::npos ? line.npos : close - 1)));
            // A later section of the wanted name leaves inside false, because seen is already set.
            inside = !seen && name == wanted;
            seen = seen || inside;
            continue;
        }
        const size_t eq = line.find('=');
        if (!inside || eq == std::string_view::npos)
            continue;
        const std::string name = lowerAscii(trimSpacesAndTabs(line.substr(0, eq)));
        std::string_view value = unquoted(trimSpacesAndTabs(line.substr(eq + 1)));
        // try_emplace keeps the first value of a repeated name. The value is cut by bytes after it
        // has been trimmed and unquoted.
        m_values.try_emplace(name, std::string(value.substr(0, kMaxValueBytes)));
    }
}

bool ProfileSection::has(std::string_view name) const
{
    return m_values.count(lowerAscii(name)) != 0;
}

std::string ProfileSection::value(std::string_view name) const
{
    const auto found = m_values.find(lowerAscii(name));
    return found == m_values.end() ? std::string() : found->second;
}

} // namespace listora
