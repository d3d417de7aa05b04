// Reads arbitrary bytes as comma-joined text, checking that writing the items and reading them back
// gives the same items.
#include "fuzz/FuzzCheck.h"
#include "list/StringListUnit.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace listora;
using listora::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    TStringList items;
    items.SetCommaJoined(text);

    TStringList again;
    again.SetCommaJoined(items.CommaJoined());
    Check(again.LineCount() == items.LineCount());
    for (int i = 0; i < items.LineCount(); ++i)
        Check(again.LineAt(i) == items.LineAt(i));
    return 0;
}
