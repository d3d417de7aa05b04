// The one way the system changes letter case: ASCII letters only, never a byte of a multi-byte
// character. A line that is valid UTF-8 holds no such byte in A-Z or a-z; in any other line a byte
// from 0x81 to 0xFE and the byte after it form one GBK character and stay as they are.
#pragma once

#include <string>
#include <string_view>

namespace listora {

std::string upperAscii(std::string_view text);
std::string lowerAscii(std::string_view text);

} // namespace listora
