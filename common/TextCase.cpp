#include "common/TextCase.h"

#include <unicode/utf8.h>

namespace listora {
namespace {

bool IsValidUtf8(std::string_view s)
{
    const auto* p = reinterpret_cast<const uint8_t*>(s.data());
    const auto n = static_cast<int32_t>(s.size());
    for (int32_t i = 0; i < n;) {
        UChar32 c;
        U8_NEXT(p, i, n, c);
        if (c < 0)
            return false;
    }
    return true;
}

template <typename Change>
std::string ChangeAsciiLetters(std::string_view text, Change change)
{
    std::string out(text);
    bool plainBytes = true;
    for (unsigned char b : text) {
        if (b >= 0x80) {
            plainBytes = false;
            break;
        }
    }
    if (plainBytes || IsValidUtf8(text)) {
        for (char& c : out)
            c = change(c);
        return out;
    }
    for (size_t i = 0; i < out.size(); ++i) {
        const auto b = static_cast<unsigned char>(out[i]);
        if (b >= 0x81 && b <= 0xFE)
            ++i; // lead byte of a GBK character: its trail byte is not a letter
        else
            out[i] = change(out[i]);
    }
    return out;
}

} // namespace

std::string UpperAscii(std::string_view text)
{
    return ChangeAsciiLetters(text, [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
}

std::string LowerAscii(std::string_view text)
{
    return ChangeAsciiLetters(text, [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
}

} // namespace listora
