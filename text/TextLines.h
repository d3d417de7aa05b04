// How a text splits into lines: CR, LF and CR LF each end one; a NUL byte is a byte of its line like
// any other. One definition for the line list and the piece-by-piece reader.
#pragma once

#include <emmintrin.h>

#include <string_view>

namespace listora {

// The first CR or LF at or after p, or end; sixteen bytes at a time.
inline const char* findLineBreak(const char* p, const char* end)
{
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; p + 16 <= end; p += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const int hits = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)));
        if (hits)
            return p + __builtin_ctz(static_cast<unsigned>(hits));
    }
    while (p < end && *p != '\r' && *p != '\n')
        ++p;
    return p;
}

// Calls take(line) for every line of the text; a last line without a break is a line, a break at the
// very end adds none.
template <typename Take> void forEachTextLine(std::string_view text, Take&& take)
{
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        const char* stop = findLineBreak(p, end);
        take(std::string_view(p, static_cast<size_t>(stop - p)));
        p = stop;
        if (p < end && *p == '\r')
            ++p;
        if (p < end && *p == '\n')
            ++p;
    }
}

// Whether every byte is below 0x80; sixteen bytes at a time.
inline bool plainAscii(std::string_view bytes)
{
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    for (; p + 16 <= end; p += 16)
        if (_mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))) != 0)
            return false;
    for (; p < end; ++p)
        if (static_cast<unsigned char>(*p) >= 0x80)
            return false;
    return true;
}

// Whether the bytes are well-formed UTF-8; a line that is not is read as GB18030.
bool isValidUtf8(std::string_view text);

} // namespace listora
