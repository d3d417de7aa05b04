// Reads arbitrary bytes as comma-joined text, checking that writing the items and reading them back
// gives the same items.
#include "fuzz/FuzzCheck.h"
#include "list/LineList.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace listora;
using listora::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    LineList items;
    items.setCommaJoined(text);

    LineList again;
    again.setCommaJoined(items.commaJoined());
    check(again.lineCount() == items.lineCount());
    for (int i = 0; i < items.lineCount(); ++i)
        check(again.lineAt(i) == items.lineAt(i));
    return 0;
}
