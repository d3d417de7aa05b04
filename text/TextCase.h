// The one way the system changes letter case: ASCII letters only, never a byte of a multi-byte
// character. A line that is valid UTF-8 holds no such byte in A-Z or a-z; in any other line a byte
// from 0x81 to 0xFE and the byte after it form one GBK character and stay as they are.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace listora {

std::string upperAscii(std::string_view text);
std::string lowerAscii(std::string_view text);
// The same over bytes that are all plain ASCII, changed where they stand.
void upperPlainAsciiInPlace(char* bytes, size_t size);
void lowerPlainAsciiInPlace(char* bytes, size_t size);
// The same, appended to `out`, without a string of their own.
void appendUpperAscii(std::string_view text, std::string& out);
void appendLowerAscii(std::string_view text, std::string& out);

} // namespace listora
