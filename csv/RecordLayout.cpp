/*
 * Places the key column of table sources and writes records back with a changed key or an added
 * field. findKeyColumn turns the column option into an index, either by a number counted from 1 or
 * by a header name. RecordLayout takes that index, the delimiter and the header from the first
 * source that has a row, and collects every later source whose header differs. checkHeadersAgree
 * then refuses those sources, while keyOf and appendFields work on each row with what was kept.
 */
#include "csv/RecordLayout.h"

#include "text/TextRoutines.h"

#include <algorithm>

namespace listora {
namespace {

bool allDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Names match after trimming, comparing ASCII letters without regard to case.
bool sameName(std::string_view a, std::string_view b)
{
    a = trimmed(a);
    b = trimmed(b);
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        return lower(x) == lower(y);
    });
}

std::vector<std::string> valuesOf(const std::vector<CsvField>& fields)
{
    std::vector<std::string> values;
    values.reserve(fields.size());
    for (const CsvField& field : fields)
        values.push_back(field.escaped ? unescapedCsvField(field.text) : std::string(field.text));
    return values;
}

} // namespace

KeyColumn findKeyColumn(const std::vector<std::string_view>* firstRow, const std::string& column, bool header)
{
    const std::string_view wanted = trimmed(column);
    // A number names a column counted from 1, so "3" gives index 2 and the header option is kept
    // as given. A value of 0, or one past the first row's width, is refused.
    if (allDigits(wanted)) {
        const int32_t number = wholeNumber(wanted);
        if (number < 1 || (firstRow && static_cast<size_t>(number) > firstRow->size()))
            throw RecordsRefused(RecordsRefused::Problem::NoSuchColumn, {column});
        return {static_cast<size_t>(number - 1), header};
    }
    // A name with no row to look in places the key at the first column and treats the first row as
    // a header.
    if (!firstRow)
        return {0, true};
    for (size_t i = 0; i < firstRow->size(); ++i)
        if (sameName((*firstRow)[i], wanted))
            return {i, true};
    throw RecordsRefused(RecordsRefused::Problem::NoSuchColumn, {column});
}

KeyColumn findKeyColumn(const CsvTable& table, const std::string& column, bool header)
{
    if (table.rowCount() == 0)
        return findKeyColumn(nullptr, column, header);
    const std::vector<std::string_view> firstRow = table.row(0);
    return findKeyColumn(&firstRow, column, header);
}

// The first source that has rows places the key column and sets the delimiter written (a source
// without rows has nothing to place it by); with a header, its first row is the header, and a later
// source with another is refused, named with every other such source.
bool RecordLayout::takeFirstRow(const std::string& path, const std::vector<CsvField>* fields, char delimiter)
{
    if (!fields)
        return false;
    std::vector<std::string> row = valuesOf(*fields);
    if (!m_placed) {
        m_placed = true;
        m_delimiter = delimiter;
        const std::vector<std::string_view> names(row.begin(), row.end());
        const KeyColumn key = findKeyColumn(&names, m_options.column, m_options.header);
        m_keyIndex = key.index;
        m_header = key.header;
        if (m_header)
            m_headerRow = std::move(row);
        return m_header;
    }
    // Comparing both full ranges also fails when the widths differ, so a column added or missing
    // makes a header differ.
    if (m_header && !std::equal(row.begin(), row.end(), m_headerRow.begin(), m_headerRow.end(), sameName))
        m_differing.push_back(path);
    return m_header;
}

void RecordLayout::checkHeadersAgree() const
{
    if (!m_placed) // no source had a row: a number is still checked, a name finds nothing to miss
        findKeyColumn(nullptr, m_options.column, m_options.header);
    if (!m_differing.empty())
        throw RecordsRefused(RecordsRefused::Problem::HeadersDiffer, m_differing);
}

std::string_view RecordLayout::keyOf(const std::vector<CsvField>& fields, std::string& unescaped) const
{
    if (m_keyIndex >= fields.size())
        return {};
    const CsvField& key = fields[m_keyIndex];
    if (!key.escaped)
        return key.text;
    // The unescaped value is held in the caller's string, so the returned view is valid only while
    // that string is left unchanged.
    unescaped = unescapedCsvField(key.text);
    return unescaped;
}

void RecordLayout::appendHeader(std::string& out, std::string_view addedTitle) const
{
    if (!m_header || m_headerRow.empty())
        return;
    std::vector<std::string_view> fields(m_headerRow.begin(), m_headerRow.end());
    // A null view means there is no title to add. A title that is empty but not null still adds an
    // empty column.
    if (addedTitle.data())
        fields.push_back(addedTitle);
    appendCsvRow(fields, m_delimiter, out);
}

void RecordLayout::appendFields(const std::vector<CsvField>& fields, RecordChanges changes, std::string& out) const
{
    size_t width = fields.size();
    // A short row still gets its changed key, and its added field lands under the added title.
    if (changes.key.data() && !changes.key.empty())
        width = std::max(width, m_keyIndex + 1);
    if (changes.added.data())
        width = std::max(width, m_headerRow.size());
    std::string unescaped;
    for (size_t i = 0; i < width; ++i) {
        if (i > 0)
            out += m_delimiter;
        std::string_view field;
        if (i == m_keyIndex && changes.key.data())
            field = changes.key;
        else if (i < fields.size() && fields[i].escaped)
            field = unescaped = unescapedCsvField(fields[i].text);
        else if (i < fields.size())
            field = fields[i].text;
        appendCsvField(field, m_delimiter, out);
    }
    if (changes.added.data()) {
        out += m_delimiter;
        appendCsvField(changes.added, m_delimiter, out);
    }
    out += "\r\n";
}

} // namespace listora
