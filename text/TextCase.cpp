#include "text/TextCase.h"

#include "text/TextLines.h"

#include <emmintrin.h>

namespace listora {
namespace {

// Adds `delta` to every byte from `first` to `last`, sixteen at a time. Bytes of 0x80 and above are
// negative to the signed comparisons, so they are never taken for letters.
void shiftLettersInPlace(char* bytes, size_t size, char first, char last, char delta)
{
    const __m128i below = _mm_set1_epi8(static_cast<char>(first - 1));
    const __m128i above = _mm_set1_epi8(static_cast<char>(last + 1));
    const __m128i shift = _mm_set1_epi8(delta);
    size_t i = 0;
    for (; i + 16 <= size; i += 16) {
        __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        const __m128i letters = _mm_and_si128(_mm_cmpgt_epi8(block, below), _mm_cmplt_epi8(block, above));
        block = _mm_add_epi8(block, _mm_and_si128(letters, shift));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes + i), block);
    }
    for (; i < size; ++i)
        if (bytes[i] >= first && bytes[i] <= last)
            bytes[i] = static_cast<char>(bytes[i] + delta);
}

// Appends the text with its ASCII letters from `first` to `last` shifted by `delta`; a byte of a
// multi-byte character is never one.
void appendShiftingLetters(std::string_view text, std::string& out, char first, char last, char delta)
{
    const size_t start = out.size();
    out.append(text);
    char* const begin = out.data() + start;
    const size_t size = text.size();
    if (plainAscii(text) || isValidUtf8(text)) {
        shiftLettersInPlace(begin, size, first, last, delta);
        return;
    }
    for (size_t i = 0; i < size; ++i) {
        const auto b = static_cast<unsigned char>(begin[i]);
        if (b >= 0x81 && b <= 0xFE)
            ++i; // lead byte of a GBK character: its trail byte is not a letter
        else if (begin[i] >= first && begin[i] <= last)
            begin[i] = static_cast<char>(begin[i] + delta);
    }
}

} // namespace

void upperPlainAsciiInPlace(char* bytes, size_t size)
{
    shiftLettersInPlace(bytes, size, 'a', 'z', -32);
}

void lowerPlainAsciiInPlace(char* bytes, size_t size)
{
    shiftLettersInPlace(bytes, size, 'A', 'Z', 32);
}

void appendUpperAscii(std::string_view text, std::string& out)
{
    appendShiftingLetters(text, out, 'a', 'z', -32);
}

void appendLowerAscii(std::string_view text, std::string& out)
{
    appendShiftingLetters(text, out, 'A', 'Z', 32);
}

std::string upperAscii(std::string_view text)
{
    std::string out;
    appendUpperAscii(text, out);
    return out;
}

std::string lowerAscii(std::string_view text)
{
    std::string out;
    appendLowerAscii(text, out);
    return out;
}

} // namespace listora
