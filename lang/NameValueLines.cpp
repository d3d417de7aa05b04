/*
 * Reads and rewrites name=value lines held in a LineList. Both valueOf and setValueOf go through
 * findName, which scans from the top and matches names by collation key, so the first matching
 * line wins.
 */
#include "lang/NameValueLines.h"

#include "collation/Collation.h"

namespace listora {

int NameValueLines::findName(std::string_view name) const
{
    const std::string nameKey = collationKey(name);
    for (int i = 0; i < m_lines.lineCount(); ++i) {
        const std::string_view line = m_lines.lineAt(i);
        const size_t eq = line.find('=');
        // A line without '=' never matches a name.
        if (eq != std::string_view::npos && compareKeys(collationKey(line.substr(0, eq)), nameKey) == 0)
            return i;
    }
    return -1;
}

std::string NameValueLines::valueOf(std::string_view name) const
{
    const int at = findName(name);
    if (at < 0)
        return {};
    const std::string_view line = m_lines.lineAt(at);
    // Only the first '=' splits the line, so "a=b=c" gives the value "b=c".
    return std::string(line.substr(line.find('=') + 1));
}

void NameValueLines::setValueOf(std::string_view name, std::string_view value)
{
    const int at = findName(name);
    if (value.empty()) {
        if (at >= 0)
            m_lines.removeAt(at);
        return;
    }
    std::string line(name);
    line += '=';
    line += value;
    if (at >= 0)
        m_lines.setLineAt(at, line);
    else
        m_lines.addLine(line);
}

} // namespace listora
