// The records of a run's sources when an operation works on one column of a table: each record
// travels with its key field and is written back whole, with the first source's delimiter and header.
#pragma once

#include "csv/CsvTable.h"
#include "csv/RecordLayout.h"
#include "io/FileIo.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace listora {

class RecordSet
{
public:
    explicit RecordSet(RecordOptions options) : m_layout(std::move(options)) {}

    // What the sources' first rows settled; records read a piece at a time are placed by it too.
    RecordLayout& layout() { return m_layout; }
    const RecordLayout& layout() const { return m_layout; }

    // Reads a source's records; their keys follow those of the sources added before. RecordsRefused
    // when the first source has no such column.
    void addSource(const std::string& path, FileBytes text);
    // Keeps a copy of a row read elsewhere with `delimiter` (a source read a piece at a time), whose
    // key is `key`: a view into the row or a value of its own. Returns the new record.
    size_t keepRow(std::string_view row, std::string_view key, char delimiter, bool asWritten);
    // See RecordLayout::checkHeadersAgree.
    void checkHeadersAgree() const { m_layout.checkHeadersAgree(); }

    size_t recordCount() const { return m_records.size(); }
    std::string_view keyAt(size_t record) const { return keyOf(m_records[record]); }
    // Asks for what claiming and writing the record will read, ahead of it.
    void prefetch(size_t record) const { __builtin_prefetch(&m_records[record]); }
    void prefetchRow(size_t record) const { __builtin_prefetch(m_records[record].row); }
    bool hasHeader() const { return m_layout.hasHeader(); }
    // The first source's delimiter, with which every record is written.
    char delimiter() const { return m_layout.delimiter(); }
    size_t irregularRows() const { return m_layout.irregularRows(); }

    // The record a line of the operation's result stands for: the one its tag names when that record
    // has this key and is still unclaimed, otherwise the first unclaimed record with this key. Each
    // record is claimed once, so lines of equal keys take their records in input order. Returns
    // npos when no record is left for the key.
    static constexpr size_t npos = static_cast<size_t>(-1);
    size_t claimRecord(std::string_view key, int32_t tag);

    // Appends the header row (with `addedTitle` as an extra column when it is not null) when there is
    // one.
    void appendHeader(std::string& out, std::string_view addedTitle = {}) const
    {
        m_layout.appendHeader(out, addedTitle);
    }
    void appendRecord(size_t record, std::string& out, RecordChanges changes = {}) const;

private:
    // A source's bytes, which its records and keys point into.
    struct Source {
        FileBytes text;
        char delimiter;
    };
    // A record is its row's bytes as read and where its key lies: within the row, or among the keys
    // whose quotes were undone. Its other fields are found again only when it is written changed. What
    // claiming and writing it read lies together in 24 bytes, as records are met in any order.
    struct Record {
        const char* row;
        uint32_t rowLength;
        uint32_t keyPlace; // the key's offset in the row, or its index in m_unescaped
        uint32_t keyLength;
        uint32_t source : 29;
        uint32_t keyUnescaped : 1;
        uint32_t asWritten : 1; // see CsvTable::rowAsWritten
        uint32_t claimed : 1;
        std::string_view rowView() const { return {row, rowLength}; }
    };
    std::string_view keyOf(const Record& record) const
    {
        return record.keyUnescaped ? std::string_view(m_unescaped[record.keyPlace])
                                   : std::string_view(record.row + record.keyPlace, record.keyLength);
    }
    void indexKeys();
    // Adds a record of a source's row; a key that does not lie in the row is kept as a value of its own.
    void addRecord(std::string_view row, std::string_view key, uint32_t source, bool asWritten);

    RecordLayout m_layout;
    std::vector<std::unique_ptr<Source>> m_sources;
    std::deque<std::string> m_unescaped; // keys that needed their quotes undone
    std::deque<std::string> m_keptRows;  // blocks of rows kept by keepRow, never moved once written
    std::vector<Record> m_records;
    mutable std::vector<CsvField> m_rowFields; // the fields of the record being written changed
    // Built on the first claim by key: the first record of each key, and each record's next of the same key.
    std::unordered_map<std::string_view, uint32_t> m_firstOfKey;
    std::vector<uint32_t> m_nextOfKey;
};

} // namespace listora
