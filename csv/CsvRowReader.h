// The rows of a table file read a piece at a time, so that memory holds a piece and the row being
// read rather than the file: the rows are exactly those a scan of the whole text finds.
#pragma once

#include "csv/CsvTable.h"
#include "io/LineReader.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace listora {

class CsvRowReader
{
public:
    // Opens the file (FileError when it cannot be); a delimiter of 0 is sniffed from its first line.
    CsvRowReader(const std::string& path, char delimiter);

    // Reads the next row into `row` and `fields`, whose views stay valid until the next call; false at
    // the end of the text. FileError when a read fails.
    bool next(CsvRowScan& row, std::vector<CsvField>& fields);
    // Hands the row read last over again on the next call.
    void putBack() { m_pos = m_rowStart; }
    // The delimiter the rows are read with; known once the first row is read.
    char delimiter() const { return m_delimiter; }
    // Whether the file is a stream, which cannot be read a second time.
    bool isStream() const { return m_pieces.isStream(); }

private:
    // Adds text until what is left to scan has at least `wanted` bytes or the text ends; false when it
    // had ended already.
    bool readMore(size_t wanted);
    // Reads enough to sniff the delimiter and skip a byte-order mark; false for an empty text.
    bool start();

    TextPieces m_pieces;
    std::string m_text; // the text read and not yet handed over, from m_pos on
    size_t m_pos = 0;
    size_t m_rowStart = 0; // where the row read last starts
    char m_delimiter;
    bool m_started = false;
    bool m_ended = false;
};

} // namespace listora
