// TPub: the small text routines every operation shares, and the message boxes through the frame.
#pragma once

#include <string>
#include <string_view>

namespace listora {

class TRunFrame;

struct TPub {
    // The text after the first occurrence of the delimiter (byte-exact); the whole text when there is none
    // or either is empty.
    static std::string TextAfter(std::string_view text, std::string_view delimiter);
    // The text before the first occurrence of the delimiter; the whole text when there is none.
    static std::string TextBefore(std::string_view text, std::string_view delimiter);
    // The path with a final "/" added, unless it is empty or ends in one already.
    static std::string IncludeBackslash(std::string_view path);
    // The text without the bytes 0 to 32 at both ends.
    static std::string_view Trimmed(std::string_view text);

    static void ShowInfo(TRunFrame& frame, const std::string& text);
    static bool AskYesNo(TRunFrame& frame, const std::string& text);
};

} // namespace listora
