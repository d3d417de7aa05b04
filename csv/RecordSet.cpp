#include "csv/RecordSet.h"

#include "memory/LargeArrays.h"
#include "text/TextRoutines.h"

#include <algorithm>
#include <functional>

namespace listora {
namespace {

constexpr uint32_t kNoRecord = static_cast<uint32_t>(-1);

// Whether a key is empty or lies within the row's bytes.
bool liesIn(std::string_view key, std::string_view row)
{
    const std::less_equal<const char*> notAfter;
    return key.empty() ||
           (notAfter(row.data(), key.data()) && notAfter(key.data() + key.size(), row.data() + row.size()));
}

} // namespace

// Each row is scanned once, its fields in a scratch list: only the key's value and the row's bytes
// are kept, so that a table costs a few words a record beside its text.
void RecordSet::addSource(const std::string& path, FileBytes text)
{
    const uint32_t sourceIndex = static_cast<uint32_t>(m_sources.size());
    Source& source = *m_sources.emplace_back(std::make_unique<Source>(Source{std::move(text), 0}));
    const RecordOptions& options = m_layout.options();
    source.delimiter = options.delimiter ? options.delimiter : sniffDelimiter(source.text.view());
    const std::string_view bytes = withoutByteOrderMark(source.text.view());
    // Records mostly end in LF, so room for one a LF spares the copies of growing; they are claimed and
    // written in any order, so on large pages.
    const size_t rowsAtMost = m_records.size() + static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
    reserveLarge(m_records, rowsAtMost);
    std::vector<CsvField> fields;
    RaggedRows ragged;
    bool firstRow = true;
    std::string unescaped;
    for (size_t pos = 0; pos < bytes.size();) {
        const CsvRowScan row = scanCsvRow(bytes, pos, source.delimiter, fields);
        pos = row.next;
        ragged.count(fields, row.quoteLeftOpen);
        if (firstRow) {
            firstRow = false;
            if (m_layout.takeFirstRow(path, &fields, source.delimiter))
                continue;
        }
        addRecord(row.text, m_layout.keyOf(fields, unescaped), sourceIndex, row.asWritten);
    }
    if (firstRow)
        m_layout.takeFirstRow(path, nullptr, source.delimiter);
    m_layout.addIrregularRows(ragged.irregular());
}

void RecordSet::addRecord(std::string_view row, std::string_view key, uint32_t source, bool asWritten)
{
    if (row.size() > UINT32_MAX)
        throw std::length_error("a record longer than 4 GiB");
    Record& record = m_records.emplace_back(Record{row.data(), static_cast<uint32_t>(row.size()), 0,
                                                   static_cast<uint32_t>(key.size()), source, 0, asWritten, 0});
    if (!liesIn(key, row)) {
        record.keyUnescaped = 1;
        record.keyPlace = static_cast<uint32_t>(m_unescaped.size());
        m_unescaped.emplace_back(key);
    } else if (!key.empty()) {
        record.keyPlace = static_cast<uint32_t>(key.data() - row.data());
    }
}

size_t RecordSet::keepRow(std::string_view row, std::string_view key, char delimiter, bool asWritten)
{
    if (m_sources.empty() || m_sources.back()->delimiter != delimiter)
        m_sources.emplace_back(std::make_unique<Source>(Source{{}, delimiter}));
    constexpr size_t kBlock = 1 << 20;
    if (m_keptRows.empty() || m_keptRows.back().capacity() - m_keptRows.back().size() < row.size())
        m_keptRows.emplace_back().reserve(std::max(kBlock, row.size()));
    std::string& block = m_keptRows.back();
    const size_t start = block.size();
    block.append(row); // within its capacity: the rows kept before do not move
    const std::string_view copy(block.data() + start, row.size());
    const bool keyInRow = liesIn(key, row) && !key.empty();
    addRecord(copy, keyInRow ? copy.substr(static_cast<size_t>(key.data() - row.data()), key.size()) : key,
              static_cast<uint32_t>(m_sources.size() - 1), asWritten);
    return m_records.size() - 1;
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

void RecordSet::appendRecord(size_t record, std::string& out, RecordChanges changes) const
{
    const Record& kept = m_records[record];
    const char ownDelimiter = m_sources[kept.source]->delimiter;
    if (m_layout.copiesRow(kept.asWritten, ownDelimiter, changes)) {
        out.append(kept.rowView());
        out += "\r\n";
        return;
    }
    // The row alone scans as it did within its text: its quotes close within it, or never did.
    scanCsvRow(kept.rowView(), 0, ownDelimiter, m_rowFields);
    m_layout.appendFields(m_rowFields, changes, out);
}

} // namespace listora
