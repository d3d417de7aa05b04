// Reads arbitrary bytes as comma-joined text, checking that writing the items and reading them back
// gives the same items.
#include "fuzz/FuzzCheck.h"
#include "lang/CommaText.h"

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
    const std::vector<std::string> items = commaSplit(text);
    check(commaSplit(commaJoined(items)) == items);
    return 0;
}
