/*
 * Joins strings into one comma-separated line and splits such a line back. commaJoined quotes an
 * item only when it holds a byte that commaSplit would take as the end of an item or as a quote.
 */
#include "lang/CommaText.h"

#include <algorithm>

namespace listora {
namespace {

bool isBlankByte(char c)
{
    // Every byte up to space counts, control bytes included; the unsigned cast keeps UTF-8 bytes
    // above 127 out.
    return static_cast<unsigned char>(c) <= 32;
}

bool needsQuotes(std::string_view item)
{
    return std::any_of(item.begin(), item.end(), [](char c) { return isBlankByte(c) || c == '"' || c == ','; });
}

} // namespace

std::string commaJoined(const std::vector<std::string>& items)
{
    // Without this a lone empty item would join to the empty text, which splits into no items; an
    // empty list still joins to the empty text.
    if (items.size() == 1 && items[0].empty())
        return "\"\"";
    std::string text;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            text += ',';
        const std::string_view item = items[i];
        if (!needsQuotes(item)) {
            text += item;
            continue;
        }
        text += '"';
        for (char c : item) {
            if (c == '"')
                text += '"';
            text += c;
        }
        text += '"';
    }
    return text;
}

std::vector<std::string> commaSplit(std::string_view text)
{
    std::vector<std::string> items;
    text = text.substr(0, text.find('\0')); // the text ends at a NUL byte, as a C string does
    size_t pos = 0;
    const size_t end = text.size();
    auto skipBlanks = [&] {
        while (pos < end && isBlankByte(text[pos]))
            ++pos;
    };
    skipBlanks();
    while (pos < end) {
        std::string item;
        // Inside quotes, blanks and commas are kept and a doubled quote is one quote; an unclosed
        // quote runs to the end of the text.
        if (text[pos] == '"') {
            ++pos;
            while (pos < end) {
                if (text[pos] == '"') {
                    if (pos + 1 < end && text[pos + 1] == '"') {
                        item += '"';
                        pos += 2;
                        continue;
                    }
                    ++pos; // the closing quote
                    break;
                }
                item += text[pos++];
            }
        } else {
            const size_t start = pos;
            while (pos < end && !isBlankByte(text[pos]) && text[pos] != ',')
                ++pos;
            item.assign(text.substr(start, pos - start));
        }
        items.push_back(std::move(item));
        skipBlanks();
        // Example: "a," gives a and an empty item; "a,,b" gives a, an empty item and b, the middle
        // one made by the plain branch stopping at once on the comma.
        if (pos < end && text[pos] == ',') {
            if (pos + 1 == end)
                items.emplace_back();
            ++pos;
            skipBlanks();
        }
    }
    return items;
}

} // namespace listora
