// The records of a run's sources when an operation works on one column of a table: each record
// travels with its key field and is written back whole, with the first source's delimiter and header.
#pragma once

#include "csv/CsvTable.h"
#include "csv/RecordOptions.h"
#include "io/FileIo.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace listora {

// Why records cannot be read as asked; `names` are the column asked for (NoSuchColumn) or the sources
// whose header differs from the first source's (HeadersDiffer).
class RecordsRefused : public std::runtime_error
{
public:
    enum class Problem { NoSuchColumn, HeadersDiffer };
    RecordsRefused(Problem problem, std::vector<std::string> names)
        : std::runtime_error("records refused"), m_problem(problem), m_names(std::move(names))
    {
    }
    Problem problem() const { return m_problem; }
    const std::vector<std::string>& names() const { return m_names; }

private:
    Problem m_problem;
    std::vector<std::string> m_names;
};

// Where a key column lies in a table: its index, and whether the first row is a header.
struct KeyColumn {
    size_t index = 0;
    bool header = false;
};
// Finds the column in a table by its first row (null when it has none). RecordsRefused(NoSuchColumn)
// when the header has no such name, or when a number points past the first row.
KeyColumn findKeyColumn(const std::vector<std::string_view>* firstRow, const std::string& column, bool header);
KeyColumn findKeyColumn(const CsvTable& table, const std::string& column, bool header);

// A field to write instead of the record's own key, and one to add at its end; a null view leaves the
// key as it is and adds nothing.
struct RecordChanges {
    std::string_view key{};
    std::string_view added{};
};

class RecordSet
{
public:
    explicit RecordSet(RecordOptions options) : m_options(std::move(options)) {}

    // Reads a source's records; their keys follow those of the sources added before. RecordsRefused
    // when the first source has no such column.
    void addSource(const std::string& path, FileBytes text);
    // RecordsRefused naming every source added whose header differs from the first source's.
    void checkHeadersAgree() const;

    size_t recordCount() const { return m_records.size(); }
    std::string_view keyAt(size_t record) const { return m_records[record].keyView(); }
    // Asks for what claiming and writing the record will read, ahead of it.
    void prefetch(size_t record) const { __builtin_prefetch(&m_records[record]); }
    void prefetchRow(size_t record) const { __builtin_prefetch(m_records[record].row.data()); }
    bool hasHeader() const { return m_header; }
    // The first source's delimiter, with which every record is written.
    char delimiter() const;
    size_t irregularRows() const;

    // The record a line of the operation's result stands for: the one its tag names when that record
    // has this key and is still unclaimed, otherwise the first unclaimed record with this key. Each
    // record is claimed once, so lines of equal keys take their records in input order. Returns
    // npos when no record is left for the key.
    static constexpr size_t npos = static_cast<size_t>(-1);
    size_t claimRecord(std::string_view key, int32_t tag);

    // Appends the header row (with `addedTitle` as an extra column when it is not null) when there is
    // one.
    void appendHeader(std::string& out, std::string_view addedTitle = {}) const;
    void appendRecord(size_t record, std::string& out, RecordChanges changes = {}) const;

private:
    // A source's bytes, which its records and keys point into.
    struct Source {
        FileBytes text;
        char delimiter;
        size_t irregularRows = 0;
    };
    // A record is its row's bytes as read and its key; its other fields are found again only when it is
    // written changed. What claiming and writing it read lies together, as records are met in any order.
    struct Record {
        std::string_view row;
        const char* key;
        uint32_t keyLength;
        uint32_t source;
        bool asWritten; // see CsvTable::rowAsWritten
        bool claimed = false;
        std::string_view keyView() const { return {key, keyLength}; }
    };
    void takeFirstRow(const std::string& path, const std::vector<CsvField>& fields, bool firstSource);
    std::string_view valueOf(const CsvField& field, std::deque<std::string>& unescaped) const;
    void indexKeys();

    RecordOptions m_options;
    bool m_header = false;
    size_t m_keyIndex = 0;
    std::vector<std::unique_ptr<Source>> m_sources;
    std::vector<std::string_view> m_headerRow;
    std::deque<std::string> m_unescaped;  // header fields and keys that needed their quotes undone
    std::vector<std::string> m_differing; // sources whose header is not the first one's
    std::vector<Record> m_records;
    mutable std::vector<CsvField> m_rowFields; // the fields of the record being written changed
    // Built on the first claim by key: the first record of each key, and each record's next of the same key.
    std::unordered_map<std::string_view, uint32_t> m_firstOfKey;
    std::vector<uint32_t> m_nextOfKey;
};

} // namespace listora
