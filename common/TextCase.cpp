/*
 * Changes the case of ASCII letters only, choosing per text how to find where multi-byte
 * characters sit so that none of their bytes is ever changed.
 */
#include "common/TextCase.h"

#include "list/Collation.h"

namespace listora {
namespace {

template <typename Change> std::string changeAsciiLetters(std::string_view text, Change change)
{
    std::string out(text);
    bool plainBytes = true;
    for (unsigned char b : text) {
        if (b >= 0x80) {
            plainBytes = false;
            break;
        }
    }
    // Text that is all ASCII or passes isValidUtf8 is changed byte by byte, since no byte of a
    // UTF-8 multi-byte character lies in A-Z or a-z.
    if (plainBytes || isValidUtf8(text)) {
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

std::string upperAscii(std::string_view text)
{
    return changeAsciiLetters(text, [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
}

std::string lowerAscii(std::string_view text)
{
    return changeAsciiLetters(text, [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
}

} // namespace listora
