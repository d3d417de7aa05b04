// The records of a run's sources when an operation works on one column of a table: each record
// travels with its key field and is written back whole, with the first source's delimiter and header.
#pragma once

#include "csv/CsvTable.h"
#include "csv/RecordOptions.h"
#include "io/FileIo.h"

#include <cstdint>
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
// Finds the column in the table. RecordsRefused(NoSuchColumn) when the header has no such name, or
// when a number points past the first row.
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
    std::string_view keyAt(size_t record) const { return m_keys[record]; }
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
    struct Source {
        FileBytes text;
        CsvTable table;
    };
    struct Ref {
        uint32_t source;
        uint32_t row;
    };
    void checkHeader(const std::string& path, const CsvTable& table);
    void indexKeys();

    RecordOptions m_options;
    bool m_header = false;
    size_t m_keyIndex = 0;
    std::vector<std::unique_ptr<Source>> m_sources;
    std::vector<std::string_view> m_headerRow;
    std::vector<std::string> m_differing; // sources whose header is not the first one's
    std::vector<Ref> m_records;
    std::vector<std::string_view> m_keys;
    std::vector<bool> m_claimed;
    // Built on the first claim by key: the first record of each key, and each record's next of the same key.
    std::unordered_map<std::string_view, uint32_t> m_firstOfKey;
    std::vector<uint32_t> m_nextOfKey;
};

} // namespace listora
