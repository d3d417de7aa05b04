// What the first rows of a run's sources settle for all of its records: where the key lies, whether
// each source opens with a header, the header written, and which sources' headers differ.
#pragma once

#include "csv/CsvTable.h"
#include "csv/RecordOptions.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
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
    bool any() const { return key.data() || added.data(); }
};

class RecordLayout
{
public:
    explicit RecordLayout(RecordOptions options)
        : m_options(std::move(options)), m_delimiter(m_options.delimiter ? m_options.delimiter : ',')
    {
    }

    const RecordOptions& options() const { return m_options; }
    // Takes the first row of the next source (null when it has no rows), read with `delimiter`: the
    // first source with rows places the key column and sets the delimiter written; a later one whose
    // header differs is remembered. RecordsRefused when the placing row has no such column. Returns
    // whether the row is a header, which is then no record.
    bool takeFirstRow(const std::string& path, const std::vector<CsvField>* fields, char delimiter);
    // RecordsRefused naming every source taken whose header differs from the first source's, or, when
    // none had a row, for a column number that can name none.
    void checkHeadersAgree() const;

    size_t keyIndex() const { return m_keyIndex; }
    bool hasHeader() const { return m_header; }
    // The first source's delimiter, with which every record is written.
    char delimiter() const { return m_delimiter; }
    // The key's value among a row's fields (empty when the row is too short); `unescaped` holds it when
    // its quotes had to be undone.
    std::string_view keyOf(const std::vector<CsvField>& fields, std::string& unescaped) const;

    // Appends the header row (with `addedTitle` as an extra column when it is not null) when there is
    // one.
    void appendHeader(std::string& out, std::string_view addedTitle = {}) const;
    // Whether a row read with `ownDelimiter` is written as its bytes stand (see CsvRowScan::asWritten).
    bool copiesRow(bool asWritten, char ownDelimiter, RecordChanges changes) const
    {
        return asWritten && ownDelimiter == m_delimiter && !changes.any();
    }
    // Appends a row as its fields, changed, then CR LF.
    void appendFields(const std::vector<CsvField>& fields, RecordChanges changes, std::string& out) const;

    // Rows of another width than their source's first, or with a quote never closed (see RaggedRows).
    void addIrregularRows(size_t rows) { m_irregular += rows; }
    size_t irregularRows() const { return m_irregular; }

private:
    RecordOptions m_options;
    char m_delimiter;
    bool m_placed = false;
    bool m_header = false;
    size_t m_keyIndex = 0;
    std::vector<std::string> m_headerRow;
    std::vector<std::string> m_differing; // sources whose header is not the first one's
    size_t m_irregular = 0;
};

} // namespace listora
