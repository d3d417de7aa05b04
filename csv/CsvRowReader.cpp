#include "csv/CsvRowReader.h"

namespace listora {
namespace {

// Whether a row scanned from the text read so far is the row the whole text holds: it ends at a line
// break that is whole (a CR at the very end may be the first half of a CR LF), and no quote of it was
// left open (it may close in text not read yet).
bool rowIsWhole(std::string_view text, size_t start, const CsvRowScan& row)
{
    const size_t end = start + row.text.size();
    return !row.quoteLeftOpen && end < text.size() && !(text[end] == '\r' && end + 1 == text.size());
}

// The most bytes a byte-order mark takes.
constexpr size_t kMarkSize = 3;

} // namespace

CsvRowReader::CsvRowReader(const std::string& path, char delimiter) : m_pieces(path), m_delimiter(delimiter)
{
}

bool CsvRowReader::readMore(size_t wanted)
{
    if (m_ended)
        return false;
    m_text.erase(0, m_pos);
    m_pos = 0;
    while (!m_ended && m_text.size() < wanted) {
        const TextPieces::Piece piece = m_pieces.next();
        m_text.append(piece.bytes, piece.size);
        m_ended = piece.size == 0;
    }
    return true;
}

bool CsvRowReader::start()
{
    m_started = true;
    // The delimiter is sniffed from the whole first line. Each look waits for twice the text of the
    // last, so that a first line longer than a piece is not scanned again for every piece.
    readMore(kMarkSize);
    while (!m_delimiter && firstLineLength(m_text) == std::string_view::npos && readMore(2 * m_text.size()))
        ;
    if (!m_delimiter)
        m_delimiter = sniffDelimiter(m_text);
    m_pos = m_text.size() - withoutByteOrderMark(m_text).size();
    return m_pos < m_text.size();
}

bool CsvRowReader::next(CsvRowScan& row, std::vector<CsvField>& fields)
{
    if (!m_started && !start())
        return false;
    for (;;) {
        if (m_pos >= m_text.size() && !readMore(1))
            return false;
        if (m_pos >= m_text.size())
            continue; // readMore ended the text, or read a piece: look again
        row = scanCsvRow(m_text, m_pos, m_delimiter, fields);
        if (m_ended || rowIsWhole(m_text, m_pos, row)) {
            m_rowStart = m_pos;
            m_pos = row.next;
            return true;
        }
        // A row that runs past the text read is scanned again once the text left has doubled, so that
        // a long row costs a few scans, not one a piece.
        readMore(2 * (m_text.size() - m_pos));
    }
}

} // namespace listora
