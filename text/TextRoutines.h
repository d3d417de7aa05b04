// The small text routines every layer shares: the parts of a text around a delimiter, trimming, a
// folder path with its final "/", and a message's lines as a screen shows them.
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
// The folder of a path, up to and including its last "/"; empty for a name without one.
std::string folderOf(std::string_view path);
// A message whose lines are joined by a CR (or by CR LF) with its lines joined by a line feed, as a
// terminal or a message box shows them.
std::string withLineFeeds(std::string_view message);
// The text without the bytes 0 to 32 at both ends.
std::string_view trimmed(std::string_view text);

// A whole number in decimal with an optional sign, nothing else around it; 0 for anything else, a
// number beyond 32 bits included.
int32_t wholeNumber(std::string_view text);

} // namespace listora
