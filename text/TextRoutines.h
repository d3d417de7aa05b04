// The small text routines every operation shares: the parts of a text around a delimiter, trimming,
// and a folder path with its final "/".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace listora {

// The text after the first occurrence of the delimiter (byte-exact); the whole text when there is none
// or either is empty.
std::string textAfter(std::string_view text, std::string_view delimiter);
// The text before the first occurrence of the delimiter; the whole text when there is none.
std::string textBefore(std::string_view text, std::string_view delimiter);
// The path with a final "/" added, unless it is empty or ends in one already.
std::string withTrailingSlash(std::string_view path);
// The text without the bytes 0 to 32 at both ends.
std::string_view trimmed(std::string_view text);

// A whole number in decimal with an optional sign, nothing else around it; 0 for anything else, a
// number beyond 32 bits included.
int32_t wholeNumber(std::string_view text);

} // namespace listora
