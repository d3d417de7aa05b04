// Reading and writing comma-separated text: quoted fields, doubled quotes, line breaks inside quotes,
// a UTF-8 byte-order mark, CR LF or LF, and any of the common delimiters.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace listora {

// The delimiters a file's first line is sniffed for, in the order that breaks a tie.
inline constexpr char kSniffedDelimiters[] = {',', ';', '\t', '|'};

// The length of a text's first line, with line breaks between quotes taken as part of it; npos when
// no break ends it.
size_t firstLineLength(std::string_view text);

// The delimiter of a text: the one of kSniffedDelimiters found most often, outside quotes, on its first
// line; a comma when none is.
char sniffDelimiter(std::string_view text);

// The text without a UTF-8 byte-order mark at its start.
std::string_view withoutByteOrderMark(std::string_view text);

// A field as a row scan finds it: its value as it stands in the text, or, when `escaped` (doubled
// quotes to undo, or text after its closing quote), its bytes from the opening quote on, whose value
// unescapedCsvField gives.
struct CsvField {
    std::string_view text;
    bool escaped = false;
};
std::string unescapedCsvField(std::string_view quoted);

// One row of a text, as scanRow finds it.
struct CsvRowScan {
    size_t next = 0;            // where the next row starts
    std::string_view text{};    // the row without its line break
    bool asWritten = false;     // appendCsvRow would write its fields back as `text` (see rowAsWritten)
    bool quoteLeftOpen = false; // no quote closes one of its fields: its quotes were read as plain bytes
};
// Scans the row that starts at `pos` into `fields` (cleared first). A quote left open to the end of
// the text would swallow every row after it, so such a row is read with its quotes as plain bytes.
CsvRowScan scanCsvRow(std::string_view text, size_t pos, char delimiter, std::vector<CsvField>& fields);

// Counts the rows whose width differs from the first row's, and those with a quote left open. A blank
// line is a row of one empty field and does not count.
class RaggedRows
{
public:
    void count(const std::vector<CsvField>& fields, bool quoteLeftOpen);
    size_t irregular() const { return m_irregular; }

private:
    bool m_first = true;
    size_t m_width = 0;
    size_t m_irregular = 0;
};

// The records of a text, each a row of fields. Malformed text is kept, never refused: a quote that is
// never closed is taken as an ordinary character of its line, text after a closing quote joins the
// field, and rows of another width than the first (ragged rows) stay as they are, counted.
class CsvTable
{
public:
    // Parses `text`, which must outlive the table (fields without escapes are views into it). A
    // delimiter of 0 is sniffed.
    CsvTable(std::string_view text, char delimiter = 0);
    CsvTable(const CsvTable&) = delete;
    CsvTable& operator=(const CsvTable&) = delete;
    CsvTable(CsvTable&&) = default;
    CsvTable& operator=(CsvTable&&) = default;

    char delimiter() const { return m_delimiter; }
    size_t rowCount() const { return m_rowStarts.size() - 1; }
    size_t fieldCount(size_t row) const { return m_rowStarts[row + 1] - m_rowStarts[row]; }
    std::string_view field(size_t row, size_t column) const { return m_fields[m_rowStarts[row] + column]; }
    // The field, or the empty text when the row is too short to hold it.
    std::string_view fieldOrEmpty(size_t row, size_t column) const
    {
        return column < fieldCount(row) ? field(row, column) : std::string_view();
    }
    std::vector<std::string_view> row(size_t row) const;
    // The row's text without its line break when appendCsvRow would write its fields back exactly so
    // with this delimiter; a null view when it would not (quotes where none are needed, a quote left
    // open, text after a closing quote). Copying it saves writing the fields one by one.
    std::string_view rowAsWritten(size_t row) const { return m_rowsAsWritten[row]; }
    // Rows whose width differs from the first row's, and rows with a quote never closed (see RaggedRows).

    size_t irregularRows() const { return m_ragged.irregular(); }

private:
    void parse(std::string_view text);

    char m_delimiter;
    std::vector<std::string_view> m_fields;
    std::vector<size_t> m_rowStarts{0};
    std::vector<std::string_view> m_rowsAsWritten;
    std::deque<std::string> m_unescaped; // fields that needed their doubled quotes undone
    RaggedRows m_ragged;
};

// Appends a field as it is written back: in quotes, with its quotes doubled, only when it holds the
// delimiter, a quote or a line break.
void appendCsvField(std::string_view field, char delimiter, std::string& out);
// Appends the fields joined by the delimiter, then CR LF.
void appendCsvRow(const std::vector<std::string_view>& fields, char delimiter, std::string& out);

} // namespace listora
