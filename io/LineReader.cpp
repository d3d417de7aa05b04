#include "io/LineReader.h"

#include "io/FileIo.h"
#include "text/TextLines.h"

#include <emmintrin.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <memory>

namespace listora {
namespace {

constexpr size_t kPiece = kLineReaderPiece;

// Splits pieces of a text into lines as the whole text would split: a line that runs past the end of
// a piece waits for the next, and a CR that ends a piece ends its line, with an LF that opens the next
// piece taken as part of the same break.
class PieceSplitter
{
public:
    explicit PieceSplitter(const std::string& path) : m_path(path) {}

    // The lines that the piece completes; views into the piece and into the splitter.
    const LineBatch& add(std::string_view piece)
    {
        m_batch.clear();
        m_joined.clear();
        if (m_skipLf && !piece.empty()) {
            m_skipLf = false;
            if (piece.front() == '\n')
                piece.remove_prefix(1);
        }
        const char* const end = piece.data() + piece.size();
        const char* p = piece.data();
        while (p < end) {
            const char* stop = findLineBreak(p, end);
            if (stop == end) { // the line goes on in the next piece
                m_partial.append(p, static_cast<size_t>(end - p));
                if (m_partial.size() > std::numeric_limits<uint32_t>::max())
                    throw FileError(m_path, EFBIG);
                break;
            }
            take(std::string_view(p, static_cast<size_t>(stop - p)));
            p = stop + 1;
            if (*stop == '\r') {
                if (p == end)
                    m_skipLf = true;
                else if (*p == '\n')
                    ++p;
            }
        }
        return m_batch;
    }

    // The last line, when the text does not end in a break.
    const LineBatch& finish()
    {
        m_batch.clear();
        m_joined = std::move(m_partial);
        if (!m_joined.empty())
            m_batch.push_back(m_joined);
        return m_batch;
    }

private:
    void take(std::string_view line)
    {
        if (m_partial.empty()) {
            m_batch.push_back(line);
            return;
        }
        // At most one line of a piece began in an earlier one: the first.
        m_partial.append(line);
        m_joined = std::move(m_partial);
        m_partial.clear();
        m_batch.push_back(m_joined);
    }

    const std::string& m_path;
    LineBatch m_batch;
    std::string m_partial; // the start of a line that runs on into the next piece
    std::string m_joined;  // a line completed in this piece from its start in an earlier one
    bool m_skipLf = false;
};

// Reads the first piece: at least two bytes, even from a stream that trickles, decide whether the file
// is UTF-16.
size_t readFirstPiece(PieceReader& reader, char* buffer)
{
    size_t size = reader.read(buffer, kPiece);
    for (size_t n = size; size < 2 && n > 0; size += n)
        n = reader.read(buffer + size, kPiece - size);
    return size;
}

// The rest of a file in UTF-16, turned into UTF-8.
FileBytes restAsUtf8(const std::string& path, PieceReader& reader, char* buffer, size_t size)
{
    std::string bytes(buffer, size);
    for (size_t n; (n = reader.read(buffer, kPiece)) > 0;)
        bytes.append(buffer, n);
    return textFromUtf16(path, bytes);
}

// How many line breaks the bytes hold, a CR LF counting once; `crBefore` says whether the byte before
// them was a CR, whose LF would then be part of its break. Sixteen bytes at a time: a CR counts, and an
// LF whose byte before is no CR; the matches add up in byte counters, summed before they could overflow.
uint64_t countBreaks(std::string_view bytes, bool crBefore)
{
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i zero = _mm_setzero_si128();
    uint64_t breaks = 0;
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    __m128i carriedCr = _mm_insert_epi16(zero, crBefore ? 0xFF00 : 0, 7); // in the top byte
    while (p + 16 <= end) {
        __m128i counts = zero;
        for (int block = 0; block < 127 && p + 16 <= end; ++block, p += 16) {
            const __m128i bytes16 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            const __m128i crs = _mm_cmpeq_epi8(bytes16, cr);
            const __m128i lfs = _mm_cmpeq_epi8(bytes16, lf);
            const __m128i crBeforeEach = _mm_or_si128(_mm_slli_si128(crs, 1), _mm_srli_si128(carriedCr, 15));
            counts = _mm_sub_epi8(counts, crs);
            counts = _mm_sub_epi8(counts, _mm_andnot_si128(crBeforeEach, lfs));
            carriedCr = crs;
        }
        const __m128i sums = _mm_sad_epu8(counts, zero);
        breaks += static_cast<uint64_t>(_mm_cvtsi128_si32(sums)) +
                  static_cast<uint64_t>(_mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
    }
    crBefore = (_mm_movemask_epi8(carriedCr) & 0x8000) != 0;
    for (; p < end; ++p) {
        if (*p == '\r' || (*p == '\n' && !crBefore))
            ++breaks;
        crBefore = *p == '\r';
    }
    return breaks;
}

// Whether every line break of the bytes is a CR LF within them, and how many there are; sixteen bytes
// at a time, each LF where a CR stands just before it and nowhere else.
bool onlyCrLfBreaks(std::string_view bytes, uint64_t& breaks)
{
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i zero = _mm_setzero_si128();
    breaks = 0;
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    __m128i carriedCr = zero;
    while (p + 16 <= end) {
        __m128i counts = zero;
        for (int block = 0; block < 255 && p + 16 <= end; ++block, p += 16) {
            const __m128i bytes16 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            const __m128i crs = _mm_cmpeq_epi8(bytes16, cr);
            const __m128i lfs = _mm_cmpeq_epi8(bytes16, lf);
            const __m128i crBeforeEach = _mm_or_si128(_mm_slli_si128(crs, 1), _mm_srli_si128(carriedCr, 15));
            if (_mm_movemask_epi8(_mm_xor_si128(lfs, crBeforeEach)) != 0)
                return false;
            counts = _mm_sub_epi8(counts, lfs);
            carriedCr = crs;
        }
        const __m128i sums = _mm_sad_epu8(counts, zero);
        breaks += static_cast<uint64_t>(_mm_cvtsi128_si32(sums)) +
                  static_cast<uint64_t>(_mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
    }
    bool crBefore = (_mm_movemask_epi8(carriedCr) & 0x8000) != 0;
    for (; p < end; ++p) {
        if ((*p == '\n') != crBefore)
            return false;
        breaks += *p == '\n' ? 1 : 0;
        crBefore = *p == '\r';
    }
    return !crBefore; // a CR that ends the bytes has its LF, if any, in the next piece
}

// Writes pieces of a text as the line list would save its lines: every line followed by CR LF, a last
// line without a break given one, each changed by `change` when given. A stretch of whole lines whose
// breaks are all CR LF already (as most lists are) goes out as it stands, its letters changed in place.
class BreakNormalizer
{
public:
    BreakNormalizer(const std::string& path, const ByteSink& sink, const LetterChange* change)
        : m_path(path), m_sink(sink), m_change(change)
    {
    }

    // The piece's bytes may be changed in place.
    void add(char* bytes, size_t size)
    {
        char* begin = bytes;
        char* const end = bytes + size;
        if (m_skipLf && begin < end) {
            m_skipLf = false;
            if (*begin == '\n')
                ++begin;
        }
        if (!m_partial.empty()) { // the line an earlier piece began ends at this one's first break
            const char* stop = findLineBreak(begin, end);
            m_partial.append(begin, static_cast<size_t>(stop - begin));
            refuseOverlongLine();
            if (stop == end)
                return;
            endLine(m_partial);
            m_partial.clear();
            begin = const_cast<char*>(afterBreak(stop, end));
        }
        char* wholeLinesEnd = end; // where the line that goes on into the next piece starts
        while (wholeLinesEnd > begin && wholeLinesEnd[-1] != '\n' && wholeLinesEnd[-1] != '\r')
            --wholeLinesEnd;
        const std::string_view wholeLines(begin, static_cast<size_t>(wholeLinesEnd - begin));
        uint64_t breaks = 0;
        if (onlyCrLfBreaks(wholeLines, breaks) && (!m_change || plainAscii(wholeLines))) {
            if (m_change)
                m_change->asciiInPlace(begin, wholeLines.size());
            flush();
            m_sink(wholeLines);
            m_lines += breaks;
        } else {
            for (const char* p = begin; p < wholeLinesEnd;) {
                const char* stop = findLineBreak(p, wholeLinesEnd);
                endLine(std::string_view(p, static_cast<size_t>(stop - p)));
                p = afterBreak(stop, end);
            }
            flush();
        }
        m_partial.assign(wholeLinesEnd, static_cast<size_t>(end - wholeLinesEnd));
        refuseOverlongLine();
    }

    // The number of lines; a last one without a break gets its CR LF.
    uint64_t finish()
    {
        if (!m_partial.empty())
            endLine(m_partial);
        flush();
        return m_lines;
    }

private:
    // Past the break at `stop`: a CR LF is one break, and a CR that ends the piece may have its LF in
    // the next one.
    const char* afterBreak(const char* stop, const char* end)
    {
        const char* p = stop + 1;
        if (*stop == '\r') {
            if (p == end)
                m_skipLf = true;
            else if (*p == '\n')
                ++p;
        }
        return p;
    }

    void endLine(std::string_view line)
    {
        if (m_change)
            m_change->appendLine(line, m_out);
        else
            m_out.append(line);
        m_out += "\r\n";
        ++m_lines;
    }

    void flush()
    {
        m_sink(m_out);
        m_out.clear();
    }

    void refuseOverlongLine() const
    {
        if (m_partial.size() > std::numeric_limits<uint32_t>::max())
            throw FileError(m_path, EFBIG); // as the line list refuses such a line
    }

    const std::string& m_path;
    const ByteSink& m_sink;
    const LetterChange* m_change;
    std::string m_out;     // lines as they are to be written, when their breaks or letters change
    std::string m_partial; // the start of a line that goes on in the next piece
    uint64_t m_lines = 0;
    bool m_skipLf = false;
};

// Hands the bytes of the file to `onPiece(bytes, size)` a piece at a time, in order; the piece may be
// changed in place.
template <typename OnPiece> void forEachPiece(const std::string& path, OnPiece&& onPiece)
{
    TextPieces pieces(path);
    for (TextPieces::Piece piece = pieces.next(); piece.size > 0; piece = pieces.next())
        onPiece(piece.bytes, piece.size);
}

} // namespace

TextPieces::TextPieces(const std::string& path)
    : m_path(path), m_reader(std::make_unique<PieceReader>(path)), m_buffer(new char[kPiece])
{
    m_ready = readFirstPiece(*m_reader, m_buffer.get());
    // A file in UTF-16 is rare enough to be handed over whole, turned into UTF-8.
    if (startsAsUtf16(std::string_view(m_buffer.get(), m_ready))) {
        m_converted = restAsUtf8(m_path, *m_reader, m_buffer.get(), m_ready);
        m_ready = 0;
    }
}

TextPieces::~TextPieces() = default;

bool TextPieces::isStream() const
{
    return m_reader->isStream();
}

TextPieces::Piece TextPieces::next()
{
    if (m_first) {
        m_first = false;
        if (m_converted.bytes)
            return {m_converted.bytes.get(), m_converted.size};
        if (m_ready > 0)
            return {m_buffer.get(), m_ready};
    }
    if (m_converted.bytes) {
        m_converted = {};
        return {nullptr, 0};
    }
    if (m_ready == 0)
        return {nullptr, 0}; // the end was met already
    m_ready = m_reader->read(m_buffer.get(), kPiece);
    return {m_buffer.get(), m_ready};
}

void forEachLineBatch(const std::string& path, const std::function<void(const LineBatch& lines)>& take)
{
    PieceSplitter splitter(path);
    forEachPiece(path, [&](const char* bytes, size_t size) { take(splitter.add(std::string_view(bytes, size))); });
    take(splitter.finish());
}

uint64_t countLinesOfFile(const std::string& path)
{
    // Every break ends a line, and so does the end of a text whose last byte is no break.
    uint64_t breaks = 0;
    bool crBefore = false;
    char last = '\n';
    forEachPiece(path, [&](const char* bytes, size_t size) {
        breaks += countBreaks(std::string_view(bytes, size), crBefore);
        last = bytes[size - 1];
        crBefore = last == '\r';
    });
    return breaks + (last != '\r' && last != '\n' ? 1 : 0);
}

uint64_t copyLinesOfFile(const std::string& path, const ByteSink& sink, const LetterChange* change)
{
    BreakNormalizer normalizer(path, sink, change);
    forEachPiece(path, [&normalizer](char* bytes, size_t size) { normalizer.add(bytes, size); });
    return normalizer.finish();
}

} // namespace listora
