#include "csv/RecordSet.h"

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

KeyColumn findKeyColumn(const CsvTable& table, const std::string& column, bool header)
{
    const std::string_view wanted = trimmed(column);
    if (allDigits(wanted)) {
        const int32_t number = wholeNumber(wanted);
        if (number < 1 || (table.rowCount() > 0 && static_cast<size_t>(number) > table.fieldCount(0)))
            throw RecordsRefused(RecordsRefused::Problem::NoSuchColumn, {column});
        return {static_cast<size_t>(number - 1), header};
    }
    if (table.rowCount() == 0)
        return {0, true};
    for (size_t i = 0; i < table.fieldCount(0); ++i)
        if (sameName(table.field(0, i), wanted))
            return {i, true};
    throw RecordsRefused(RecordsRefused::Problem::NoSuchColumn, {column});
}

void RecordSet::addSource(const std::string& path, FileBytes text)
{
    CsvTable table(text.view(), m_options.delimiter);
    const uint32_t sourceIndex = static_cast<uint32_t>(m_sources.size());
    if (m_sources.empty()) {
        const KeyColumn key = findKeyColumn(table, m_options.column, m_options.header);
        m_keyIndex = key.index;
        m_header = key.header;
    }
    checkHeader(path, table);
    const Source& source = *m_sources.emplace_back(std::make_unique<Source>(Source{std::move(text), std::move(table)}));
    const size_t rows = source.table.rowCount();
    for (size_t row = m_header ? 1 : 0; row < rows; ++row) {
        m_records.push_back({sourceIndex, static_cast<uint32_t>(row)});
        m_keys.push_back(source.table.fieldOrEmpty(row, m_keyIndex));
    }
    m_claimed.assign(m_records.size(), false);
}

// The first source with a header row sets it; a later one with another is refused, named with every
// other such source.
void RecordSet::checkHeader(const std::string& path, const CsvTable& table)
{
    if (!m_header || table.rowCount() == 0)
        return;
    std::vector<std::string_view> header = table.row(0);
    if (m_headerRow.empty()) {
        m_headerRow = std::move(header);
        return;
    }
    if (!sameHeader(header, m_headerRow))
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
        count += source->table.irregularRows();
    return count;
}

size_t RecordSet::claimRecord(std::string_view key, int32_t tag)
{
    const size_t tagged = static_cast<size_t>(tag);
    if (tag >= 0 && tagged < m_records.size() && !m_claimed[tagged] && m_keys[tagged] == key) {
        m_claimed[tagged] = true;
        return tagged;
    }
    if (m_nextOfKey.empty())
        indexKeys();
    const auto first = m_firstOfKey.find(key);
    if (first == m_firstOfKey.end())
        return npos;
    uint32_t record = first->second;
    while (record != kNoRecord && m_claimed[record])
        record = m_nextOfKey[record];
    first->second = record; // the claimed ones before it are never looked at again
    if (record == kNoRecord)
        return npos;
    m_claimed[record] = true;
    return record;
}

void RecordSet::indexKeys()
{
    m_nextOfKey.assign(m_records.size(), kNoRecord);
    m_firstOfKey.reserve(m_records.size());
    for (size_t r = m_records.size(); r-- > 0;) {
        auto [entry, added] = m_firstOfKey.try_emplace(m_keys[r], static_cast<uint32_t>(r));
        if (!added) {
            m_nextOfKey[r] = entry->second;
            entry->second = static_cast<uint32_t>(r);
        }
    }
}

char RecordSet::delimiter() const
{
    return m_sources.empty() ? ',' : m_sources.front()->table.delimiter();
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
    const Ref ref = m_records[record];
    const CsvTable& table = m_sources[ref.source]->table;
    if (!changes.key.data() && !changes.added.data() && table.delimiter() == separator) {
        if (const std::string_view text = table.rowAsWritten(ref.row); text.data()) {
            out.append(text);
            out += "\r\n";
            return;
        }
    }
    size_t width = table.fieldCount(ref.row);
    // A short row still gets its changed key, and its added field lands under the added title.
    if (changes.key.data() && !changes.key.empty())
        width = std::max(width, m_keyIndex + 1);
    if (changes.added.data())
        width = std::max(width, m_headerRow.size());
    for (size_t i = 0; i < width; ++i) {
        if (i > 0)
            out += separator;
        const bool changedKey = i == m_keyIndex && changes.key.data();
        appendCsvField(changedKey ? changes.key : table.fieldOrEmpty(ref.row, i), separator, out);
    }
    if (changes.added.data()) {
        out += separator;
        appendCsvField(changes.added, separator, out);
    }
    out += "\r\n";
}

} // namespace listora
