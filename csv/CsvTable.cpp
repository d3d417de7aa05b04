#include "csv/CsvTable.h"

#include <array>
#include <cstddef>
#include <cstring>

namespace listora {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

std::string_view withoutByteOrderMark(std::string_view text)
{
    return text.substr(0, kUtf8Mark.size()) == kUtf8Mark ? text.substr(kUtf8Mark.size()) : text;
}

bool endsField(char c, char delimiter)
{
    return c == delimiter || c == '\n' || c == '\r';
}

// The end of an unquoted stretch: the next delimiter or line break, or the end of the text.
size_t endOfPlainField(std::string_view text, size_t pos, char delimiter)
{
    while (pos < text.size() && !endsField(text[pos], delimiter))
        ++pos;
    return pos;
}

// Whether a field read from quotes would be written in quotes again: it holds a delimiter or a break.
bool needsQuotes(std::string_view field, char delimiter)
{
    for (const char c : field)
        if (endsField(c, delimiter))
            return true;
    return false;
}

// The position after a line break (CR LF, LF or CR) at `pos`, or `pos` when none is there.
size_t afterLineBreak(std::string_view text, size_t pos)
{
    if (pos < text.size() && text[pos] == '\r')
        ++pos;
    else if (pos < text.size() && text[pos] == '\n')
        return pos + 1;
    if (pos < text.size() && text[pos] == '\n')
        ++pos;
    return pos;
}

} // namespace

char sniffDelimiter(std::string_view text)
{
    text = withoutByteOrderMark(text);
    std::array<size_t, sizeof kSniffedDelimiters> seen{};
    bool quoted = false;
    for (const char c : text) {
        if (c == '"')
            quoted = !quoted;
        if (quoted)
            continue;
        if (c == '\n' || c == '\r')
            break;
        for (size_t k = 0; k < seen.size(); ++k)
            seen[k] += c == kSniffedDelimiters[k];
    }
    size_t best = 0;
    for (size_t k = 1; k < seen.size(); ++k)
        if (seen[k] > seen[best])
            best = k;
    return kSniffedDelimiters[best];
}

CsvTable::CsvTable(std::string_view text, char delimiter) : m_delimiter(delimiter ? delimiter : sniffDelimiter(text))
{
    parse(withoutByteOrderMark(text));
}

std::vector<std::string_view> CsvTable::row(size_t row) const
{
    return {m_fields.begin() + static_cast<std::ptrdiff_t>(m_rowStarts[row]),
            m_fields.begin() + static_cast<std::ptrdiff_t>(m_rowStarts[row + 1])};
}

void CsvTable::parse(std::string_view text)
{
    size_t pos = 0;
    while (pos < text.size())
        pos = parseRow(text, pos, false);
}

// Parses the row starting at `pos` and returns where the next one starts. A quote left open to the end
// of the text would swallow every row after it, so its row is read again with quotes as plain bytes.
size_t CsvTable::parseRow(std::string_view text, size_t pos, bool quotesAreLiteral)
{
    const size_t rowStart = pos;
    const size_t firstField = m_fields.size();
    bool asWritten = !quotesAreLiteral;
    for (;;) {
        if (!quotesAreLiteral && pos < text.size() && text[pos] == '"') {
            bool closed = true;
            pos = parseQuoted(text, pos, closed, asWritten);
            if (!closed) {
                m_fields.resize(firstField);
                return parseRow(text, rowStart, true);
            }
        } else {
            const size_t end = endOfPlainField(text, pos, m_delimiter);
            const std::string_view field = text.substr(pos, end - pos);
            asWritten = asWritten && field.find('"') == std::string_view::npos;
            m_fields.push_back(field);
            pos = end;
        }
        if (pos < text.size() && text[pos] == m_delimiter) {
            ++pos;
            continue;
        }
        break;
    }
    m_rowsAsWritten.push_back(asWritten ? text.substr(rowStart, pos - rowStart) : std::string_view());
    finishRow(quotesAreLiteral);
    return afterLineBreak(text, pos);
}

void CsvTable::finishRow(bool unbalanced)
{
    const size_t first = m_rowStarts.back();
    m_rowStarts.push_back(m_fields.size());
    const size_t width = m_fields.size() - first;
    if (m_rowStarts.size() == 2) {
        m_width = width;
        m_irregular += unbalanced;
        return;
    }
    const bool blank = width == 1 && m_fields[first].empty();
    m_irregular += unbalanced || (!blank && width != m_width);
}

// Reads a field starting with a quote; returns the position after it. `closed` is false when no quote
// closes it.
size_t CsvTable::parseQuoted(std::string_view text, size_t pos, bool& closed, bool& asWritten)
{
    const size_t start = pos + 1;
    const char* quote = static_cast<const char*>(std::memchr(text.data() + start, '"', text.size() - start));
    if (!quote) {
        closed = false;
        return text.size();
    }
    size_t close = static_cast<size_t>(quote - text.data());
    const bool plain = close + 1 >= text.size() || endsField(text[close + 1], m_delimiter);
    if (plain) {
        const std::string_view field = text.substr(start, close - start);
        asWritten = asWritten && needsQuotes(field, m_delimiter);
        m_fields.push_back(field);
        return close + 1;
    }
    // Doubled quotes to undo, or text after the closing quote: the field needs a copy of its own.
    std::string& value = m_unescaped.emplace_back(text.substr(start, close - start));
    pos = close + 1;
    while (pos < text.size() && text[pos] == '"') {
        const size_t from = pos + 1;
        quote = static_cast<const char*>(std::memchr(text.data() + from, '"', text.size() - from));
        if (!quote) {
            closed = false;
            return text.size();
        }
        close = static_cast<size_t>(quote - text.data());
        value += '"';
        value.append(text.substr(from, close - from));
        pos = close + 1;
    }
    const size_t end = endOfPlainField(text, pos, m_delimiter);
    asWritten = asWritten && end == pos;
    value.append(text.substr(pos, end - pos));
    m_fields.push_back(value);
    return end;
}

void appendCsvField(std::string_view field, char delimiter, std::string& out)
{
    bool needsQuotes = false;
    for (const char c : field)
        needsQuotes = needsQuotes || c == '"' || endsField(c, delimiter);
    if (!needsQuotes) {
        out.append(field);
        return;
    }
    out += '"';
    for (const char c : field) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

void appendCsvRow(const std::vector<std::string_view>& fields, char delimiter, std::string& out)
{
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += delimiter;
        appendCsvField(fields[i], delimiter, out);
    }
    out += "\r\n";
}

} // namespace listora
