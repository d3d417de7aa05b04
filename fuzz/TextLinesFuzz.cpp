// Splits arbitrary bytes into lines, checking the lines against the text and a save-and-load round trip.
#include "fuzz/FuzzCheck.h"
#include "list/LineList.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

using namespace listora;
using listora::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string_view> lines = splitTextLines(text);

    size_t bytes = 0;
    for (const std::string_view line : lines) {
        check(line.find_first_of("\r\n") == std::string_view::npos);
        bytes += line.size();
    }
    check(bytes + lines.size() <= text.size() + 1);

    LineList list;
    list.setJoinedText(text);
    check(list.lineCount() == static_cast<int>(lines.size()));
    for (int i = 0; i < list.lineCount(); ++i)
        check(list.lineAt(i) == lines[static_cast<size_t>(i)]);

    // Joined text splits back into the same lines.
    const std::string joined = list.joinedText();
    check(splitTextLines(joined) == lines);
    return 0;
}
