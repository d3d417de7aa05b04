#include "csv/RecordSet.h"

#include "memory/LargeArrays.h"
#include "text/TextRoutines.h"

#include <algorithm>

namespace listora {
namespace {

bool allDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool sameName(std::string_view a, std::string_view b)
{
    a = trimmed(a);
    b = trimmed(b);
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        return lower(x) == lower(y);
    });
}

bool sameHeader(const std::vector<std::string_view>& a, const std::vector<std::string_view>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), sameName);
}

constexpr uint32_t kNoRecord = static_cast<uint32_t>(-1);

} // namespace

KeyColumn findKeyColumn(const std::vector<std::string_view>* firstRow, const std::string& column, bool header)
{
    const std::string_view wanted = trimmed(column);
    if (allDigits(wanted)) {
        const int32_t number = wholeNumber(wanted);
        if (number < 1 || (firstRow && static_cast<size_t>(number) > firstRow->size()))
            throw RecordsRefused(RecordsRefused::Problem::NoSuchColumn, {column});
        return {static_cast<size_t>(number - 1), header};
    }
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

// Each row is scanned once, its fields in a scratch list: only the key's value and the row's bytes
// are kept, so that a table costs a few words a record beside its text.
void RecordSet::addSource(const std::string& path, FileBytes text)
{
    const bool firstSource = m_sources.empty();
    const uint32_t sourceIndex = static_cast<uint32_t>(m_sources.size());
    Source& source = *m_sources.emplace_back(std::make_unique<Source>(Source{std::move(text), 0}));
    source.delimiter = m_options.delimiter ? m_options.delimiter : sniffDelimiter(source.text.view());
    const std::string_view bytes = withoutByteOrderMark(source.text.view());
    // Records mostly end in LF, so room for one a LF spares the copies of growing; they are claimed and
    // written in any order, so on large pages.
    const size_t rowsAtMost = m_records.size() + static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
    reserveLarge(m_records, rowsAtMost);
    std::vector<CsvField> fields;
    RaggedRows ragged;
    bool firstRow = true;
    for (size_t pos = 0; pos < bytes.size();) {
        const CsvRowScan row = scanCsvRow(bytes, pos, source.delimiter, fields);
        pos = row.next;
        ragged.count(fields, row.quoteLeftOpen);
        if (firstRow) {
            firstRow = false;
            takeFirstRow(path, fields, firstSource);
            if (m_header)
                continue;
        }
        const std::string_view key =
            m_keyIndex < fields.size() ? valueOf(fields[m_keyIndex], m_unescaped) : std::string_view();
        if (key.size() > UINT32_MAX)
            throw std::length_error("a key field longer than 4 GiB");
        m_records.push_back({row.text, key.data(), static_cast<uint32_t>(key.size()), sourceIndex, row.asWritten});
    }
    if (firstRow && firstSource) // no rows at all: a number is still checked, a name finds nothing to miss
        takeFirstRow(path, {}, firstSource);
    source.irregularRows = ragged.irregular();
}

std::string_view RecordSet::valueOf(const CsvField& field, std::deque<std::string>& unescaped) const
{
    return field.escaped ? unescaped.emplace_back(unescapedCsvField(field.text)) : field.text;
}

// The first source's first row places the key column; with a header, the first source's sets it and a
// later one with another is refused, named with every other such source.
void RecordSet::takeFirstRow(const std::string& path, const std::vector<CsvField>& fields, bool firstSource)
{
    std::vector<std::string_view> row;
    row.reserve(fields.size());
    for (const CsvField& field : fields)
        row.push_back(valueOf(field, m_unescaped));
    if (firstSource) {
        const KeyColumn key = findKeyColumn(row.empty() ? nullptr : &row, m_options.column, m_options.header);
        m_keyIndex = key.index;
        m_header = key.header;
    }
    if (!m_header || row.empty())
        return;
    if (m_headerRow.empty())
        m_headerRow = std::move(row);
    else if (!sameHeader(row, m_headerRow))
        m_differing.push_back(path);
}

void RecordSet::checkHeadersAgree() const
{
    if (!m_differing.empty())
        throw RecordsRefused(RecordsRefused::Problem::HeadersDiffer, m_differing);
}

size_t RecordSet::irregularRows() const
{
    size_t count = 0;
    for (const auto& source : m_sources)
        count += source->irregularRows;
    return count;
}

size_t RecordSet::claimRecord(std::string_view key, int32_t tag)
{
    const size_t tagged = static_cast<size_t>(tag);
    // The line is most often the very key it was gathered as, which its bytes' place tells at once.
    const auto isKeyOf = [&](size_t record) {
        const std::string_view own = keyAt(record);
        return (own.data() == key.data() && own.size() == key.size()) || own == key;
    };
    if (tag >= 0 && tagged < m_records.size() && !m_records[tagged].claimed && isKeyOf(tagged)) {
        m_records[tagged].claimed = true;
        return tagged;
    }
    if (m_nextOfKey.empty())
        indexKeys();
    const auto first = m_firstOfKey.find(key);
    if (first == m_firstOfKey.end())
        return npos;
    uint32_t record = first->second;
    while (record != kNoRecord && m_records[record].claimed)
        record = m_nextOfKey[record];
    first->second = record; // the claimed ones before it are never looked at again
    if (record == kNoRecord)
        return npos;
    m_records[record].claimed = true;
    return record;
}

void RecordSet::indexKeys()
{
    m_nextOfKey.assign(m_records.size(), kNoRecord);
    m_firstOfKey.reserve(m_records.size());
    for (size_t r = m_records.size(); r-- > 0;) {
        auto [entry, added] = m_firstOfKey.try_emplace(keyAt(r), static_cast<uint32_t>(r));
        if (!added) {
            m_nextOfKey[r] = entry->second;
            entry->second = static_cast<uint32_t>(r);
        }
    }
}

char RecordSet::delimiter() const
{
    return m_sources.empty() ? ',' : m_sources.front()->delimiter;
}

void RecordSet::appendHeader(std::string& out, std::string_view addedTitle) const
{
    if (!m_header || m_headerRow.empty())
        return;
    std::vector<std::string_view> fields = m_headerRow;
    if (addedTitle.data())
        fields.push_back(addedTitle);
    appendCsvRow(fields, delimiter(), out);
}

void RecordSet::appendRecord(size_t record, std::string& out, RecordChanges changes) const
{
    const char separator = delimiter();
    const Record& kept = m_records[record];
    const char ownDelimiter = m_sources[kept.source]->delimiter;
    if (!changes.key.data() && !changes.added.data() && ownDelimiter == separator && kept.asWritten) {
        out.append(kept.row);
        out += "\r\n";
        return;
    }
    // The row alone scans as it did within its text: its quotes close within it, or never did.
    scanCsvRow(kept.row, 0, ownDelimiter, m_rowFields);
    size_t width = m_rowFields.size();
    // A short row still gets its changed key, and its added field lands under the added title.
    if (changes.key.data() && !changes.key.empty())
        width = std::max(width, m_keyIndex + 1);
    if (changes.added.data())
        width = std::max(width, m_headerRow.size());
    std::string unescaped;
    for (size_t i = 0; i < width; ++i) {
        if (i > 0)
            out += separator;
        std::string_view field;
        if (i == m_keyIndex && changes.key.data())
            field = changes.key;
        else if (i < m_rowFields.size() && m_rowFields[i].escaped)
            field = unescaped = unescapedCsvField(m_rowFields[i].text);
        else if (i < m_rowFields.size())
            field = m_rowFields[i].text;
        appendCsvField(field, separator, out);
    }
    if (changes.added.data()) {
        out += separator;
        appendCsvField(changes.added, separator, out);
    }
    out += "\r\n";
}

} // namespace listora
