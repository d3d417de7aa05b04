/*
 * Scans delimited text into rows of field views and writes fields back out. scanCsvRow reads one
 * row: it finds marks with nextMark, passes quoted fields to scanQuoted, and reports where the
 * next row starts and whether the row's text could be copied out unchanged. CsvTable runs it over
 * a whole text, keeping plain fields as views into that text and unescaped ones in its own
 * storage, while RaggedRows tallies the row widths. The asWritten checks follow the quoting rule
 * of appendCsvField.
 */
#include "csv/CsvTable.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <emmintrin.h>

namespace listora {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

bool endsField(char c, char delimiter)
{
    return c == delimiter || c == '\n' || c == '\r';
}

// The first delimiter, line break or quote from `pos` on, or the end of the text; sixteen bytes at a
// time, as most fields are plain text that holds none.
size_t nextMark(std::string_view text, size_t pos, char delimiter)
{
    const __m128i delimiters = _mm_set1_epi8(delimiter), feeds = _mm_set1_epi8('\n'), returns = _mm_set1_epi8('\r'),
                  quotes = _mm_set1_epi8('"');
    for (; pos + 16 <= text.size(); pos += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + pos));
        const __m128i marks =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, delimiters), _mm_cmpeq_epi8(bytes, feeds)),
                         _mm_or_si128(_mm_cmpeq_epi8(bytes, returns), _mm_cmpeq_epi8(bytes, quotes)));
        // Each matching byte sets one mask bit, with the lowest bit for the first byte, so the
        // count of trailing zeros is the offset of the first mark among these sixteen.
        if (const int found = _mm_movemask_epi8(marks))
            return pos + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(found)));
    }
    while (pos < text.size() && !endsField(text[pos], delimiter) && text[pos] != '"')
        ++pos;
    return pos;
}

// The end of an unquoted stretch: the next delimiter or line break, or the end of the text. A quote
// within it is an ordinary byte, and sets `holdsQuote`.
size_t endOfPlainField(std::string_view text, size_t pos, char delimiter, bool& holdsQuote)
{
    for (;;) {
        pos = nextMark(text, pos, delimiter);
        // A quote inside an unquoted stretch does not open quotes, so the scan steps past it and
        // looks for the next mark.
        if (pos == text.size() || text[pos] != '"')
            return pos;
        holdsQuote = true;
        ++pos;
    }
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
    // A CR is taken together with an LF that follows it, so "\r\nx" gives pos+2. An LF returns at
    // once, so in "\n\r" the CR begins the next row.
    if (pos < text.size() && text[pos] == '\r')
        ++pos;
    else if (pos < text.size() && text[pos] == '\n')
        return pos + 1;
    if (pos < text.size() && text[pos] == '\n')
        ++pos;
    return pos;
}

// Reads a field that starts with the quote at `pos` into `fields`; returns the position after it, or
// npos when no quote closes it.
size_t scanQuoted(std::string_view text, size_t pos, char delimiter, std::vector<CsvField>& fields, bool& asWritten)
{
    const size_t start = pos + 1;
    size_t close = text.find('"', start);
    if (close == std::string_view::npos)
        return close;
    // The closing quote is followed by the end, a delimiter or a break, so the field is the plain
    // slice between the quotes and needs no unescaping.
    if (close + 1 >= text.size() || endsField(text[close + 1], delimiter)) {
        const std::string_view field = text.substr(start, close - start);
        // A quoted field holding no delimiter or break would be written back without its quotes,
        // so its row can no longer be copied as written.
        asWritten = asWritten && needsQuotes(field, delimiter);
        fields.push_back({field});
        return close + 1;
    }
    // Doubled quotes to undo, or text after the closing quote: the value is worked out when needed.
    pos = close + 1;
    // A quote right after a closing quote is a doubled quote. For "a""b" the quote at index 3
    // sends the search on from index 4, where it finds the closing quote at 5, so the scan
    // continues from 6.
    while (pos < text.size() && text[pos] == '"') {
        close = text.find('"', pos + 1);
        if (close == std::string_view::npos)
            return close;
        pos = close + 1;
    }
    bool holdsQuote = false;
    const size_t end = endOfPlainField(text, pos, delimiter, holdsQuote);
    // Text after the closing quote, as in "b"c, makes end differ from pos, and the value bc would
    // be written back differently.
    asWritten = asWritten && end == pos;
    fields.push_back({text.substr(start - 1, end - start + 1), true});
    return end;
}

} // namespace

std::string_view withoutByteOrderMark(std::string_view text)
{
    return text.substr(0, kUtf8Mark.size()) == kUtf8Mark ? text.substr(kUtf8Mark.size()) : text;
}

size_t firstLineLength(std::string_view text)
{
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        // Every quote flips the state, so a doubled quote leaves it unchanged.
        if (text[i] == '"')
            quoted = !quoted;
        else if (!quoted && (text[i] == '\n' || text[i] == '\r'))
            return i;
    }
    return std::string_view::npos;
}

char sniffDelimiter(std::string_view text)
{
    text = withoutByteOrderMark(text);
    text = text.substr(0, firstLineLength(text));
    std::array<size_t, sizeof kSniffedDelimiters> seen{};
    bool quoted = false;
    for (const char c : text) {
        if (c == '"')
            quoted = !quoted;
        if (quoted)
            continue;
        for (size_t k = 0; k < seen.size(); ++k)
            seen[k] += c == kSniffedDelimiters[k];
    }
    size_t best = 0;
    // Only a strictly larger count wins, so a tie, or a line with none of the delimiters, falls to
    // the earlier one in the list, with a comma first.
    for (size_t k = 1; k < seen.size(); ++k)
        if (seen[k] > seen[best])
            best = k;
    return kSniffedDelimiters[best];
}

std::string unescapedCsvField(std::string_view quoted)
{
    // Expects text that starts at an opening quote that is closed. For "a""b" the first slice
    // gives a, and the doubled quote adds a quote and then b, giving a"b. Text after the last
    // closing quote is appended as it stands, so "b"c gives bc.
    size_t close = quoted.find('"', 1);
    std::string value(quoted.substr(1, close - 1));
    size_t pos = close + 1;
    while (pos < quoted.size() && quoted[pos] == '"') {
        close = quoted.find('"', pos + 1);
        value += '"';
        value.append(quoted.substr(pos + 1, close - pos - 1));
        pos = close + 1;
    }
    value.append(quoted.substr(pos));
    return value;
}

CsvRowScan scanCsvRow(std::string_view text, size_t pos, char delimiter, std::vector<CsvField>& fields)
{
    const size_t rowStart = pos;
    CsvRowScan row;
    // The first pass reads quotes as quotes. Only when a quote never closes is the row scanned a
    // second time with every quote as a plain byte, which marks the row as not written as read and
    // as having a quote left open.
    for (bool quotesAreLiteral : {false, true}) {
        fields.clear();
        pos = rowStart;
        row.asWritten = !quotesAreLiteral;
        row.quoteLeftOpen = quotesAreLiteral;
        bool closed = true;
        for (;;) {
            if (!quotesAreLiteral && pos < text.size() && text[pos] == '"') {
                pos = scanQuoted(text, pos, delimiter, fields, row.asWritten);
                if (pos == std::string_view::npos) {
                    closed = false;
                    break;
                }
            } else {
                bool holdsQuote = false;
                const size_t end = endOfPlainField(text, pos, delimiter, holdsQuote);
                row.asWritten = row.asWritten && !holdsQuote;
                fields.push_back({text.substr(pos, end - pos)});
                pos = end;
            }
            if (pos < text.size() && text[pos] == delimiter) {
                ++pos;
                continue;
            }
            break;
        }
        if (closed)
            break;
    }
    row.text = text.substr(rowStart, pos - rowStart);
    row.next = afterLineBreak(text, pos);
    return row;
}

void RaggedRows::count(const std::vector<CsvField>& fields, bool quoteLeftOpen)
{
    if (m_first) {
        m_first = false;
        m_width = fields.size();
        m_irregular += quoteLeftOpen;
        return;
    }
    // A blank line scans as one empty field and is not measured against the width. A blank first
    // row sets a width of one.
    const bool blank = fields.size() == 1 && fields[0].text.empty();
    m_irregular += quoteLeftOpen || (!blank && fields.size() != m_width);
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
    std::vector<CsvField> fields;
    size_t pos = 0;
    // Scanning stops at the end of the text, so an empty text has no rows and a final line break
    // adds no empty row.
    while (pos < text.size()) {
        const CsvRowScan row = scanCsvRow(text, pos, m_delimiter, fields);
        for (const CsvField& field : fields)
            m_fields.push_back(field.escaped ? m_unescaped.emplace_back(unescapedCsvField(field.text)) : field.text);
        m_rowStarts.push_back(m_fields.size());
        m_rowsAsWritten.push_back(row.asWritten ? row.text : std::string_view());
        m_ragged.count(fields, row.quoteLeftOpen);
        pos = row.next;
    }
}

void appendCsvField(std::string_view field, char delimiter, std::string& out)
{
    bool needsQuotes = false;
    for (const char c : field)
        needsQuotes = needsQuotes || c == '"' || endsField(c, delimiter);
    // A field holding no quote, delimiter, CR or LF is written unchanged; otherwise a"b is written
    // as "a""b".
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
