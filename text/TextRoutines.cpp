/*
 * Small stateless text helpers: splitting a text around a delimiter, normalising folder paths and
 * line breaks, trimming, and strict parsing of a 32-bit integer. Each function returns a new
 * string, except trimmed, which returns a view into its argument, so that view must not outlive
 * the text it came from.
 */
#include "text/TextRoutines.h"

#include <charconv>

namespace listora {

std::string textAfter(std::string_view text, std::string_view delimiter)
{
    // An empty delimiter counts as not found. Without this check, find would match it at 0, and
    // textBefore would return an empty string instead of the whole text.
    const size_t at = delimiter.empty() ? std::string_view::npos : text.find(delimiter);
    // Example: textAfter("a=b=c", "=") finds the first "=" at 1 and returns "b=c".
    return std::string(at == std::string_view::npos ? text : text.substr(at + delimiter.size()));
}

std::string textBefore(std::string_view text, std::string_view delimiter)
{
    const size_t at = delimiter.empty() ? std::string_view::npos : text.find(delimiter);
    return std::string(at == std::string_view::npos ? text : text.substr(0, at));
}

std::string withTrailingSlash(std::string_view path)
{
    if (path.empty() || path.back() == '/')
        return std::string(path);
    return std::string(path) + "/";
}

std::string folderOf(std::string_view path)
{
    const size_t slash = path.rfind('/');
    // Example: "a/b/c.txt" gives "a/b/", and "c.txt" gives "".
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string withLineFeeds(std::string_view message)
{
    std::string out;
    out.reserve(message.size());
    for (size_t i = 0; i < message.size(); ++i) {
        // A CR followed by LF is dropped and the LF is kept; a lone CR becomes LF. Example:
        // "a\r\nb\rc" becomes "a\nb\nc".
        if (message[i] != '\r')
            out += message[i];
        else if (i + 1 >= message.size() || message[i + 1] != '\n')
            out += '\n';
    }
    return out;
}

std::string_view trimmed(std::string_view text)
{
    // The cast to unsigned keeps bytes of 128 and above, such as UTF-8 bytes, from turning
    // negative and being trimmed.
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= 32)
        text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32)
        text.remove_suffix(1);
    return text;
}

int32_t wholeNumber(std::string_view text)
{
    // from_chars accepts a leading '-' but not '+', so a '+' is stripped by hand. Without the
    // check below, "+-7" would then parse as -7.
    const bool plus = !text.empty() && text.front() == '+';
    const std::string_view digits = plus ? text.substr(1) : text;
    if (digits.empty() || (plus && digits.front() == '-'))
        return 0;
    int32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // A value out of range, leading spaces or trailing text ("12a" stops before 'a') all give 0.
    // Example: "+42" gives 42 and "-7" gives -7.
    return error == std::errc() && end == digits.data() + digits.size() ? value : 0;
}

} // namespace listora
