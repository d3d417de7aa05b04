// Scans arbitrary bytes for addresses and cleans them, checking what every result must satisfy.
#include "collation/Collation.h"
#include "fuzz/FuzzCheck.h"
#include "ops/AddressScanner.h"
#include "text/TextRoutines.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

using namespace listora;
using listora::fuzz::check;

namespace {

bool isAddressByte(char c)
{
    return c == '-' || c == '.' || (c >= '0' && c <= '9') || (c >= '@' && c <= 'Z') || c == '_' ||
           (c >= 'a' && c <= 'z');
}

bool onlyAddressBytes(std::string_view text)
{
    for (char c : text)
        if (!isAddressByte(c))
            return false;
    return true;
}

// The test of a clean line written out as plain conditions on the trimmed line.
bool plainlyClean(std::string_view line)
{
    const std::string_view t = trimmed(line);
    if (t.empty())
        return true;
    const auto isEdge = [](char c) { return c == '.' || c == '_' || c == '-'; };
    return onlyAddressBytes(t) && t.find("--") == std::string_view::npos && t.find("..") == std::string_view::npos &&
           !isEdge(t.front()) && !isEdge(t.back());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool locale = (setCollationLocale("en_US"), true);
    (void)locale;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    // Each LF-separated piece is one line; the found list grows across them.
    FoundAddresses found;
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        scanLineForAddresses(text.substr(start, end - start), found);
        start = end + 1;
    }
    // Every address is plain, and no two are equal under the collation.
    std::set<std::string> keys;
    for (int i = 0; i < found.count(); ++i) {
        const std::string_view address = found.lines().lineAt(i);
        check(onlyAddressBytes(address) && address.size() <= 39);
        check(keys.insert(collationKey(address)).second);
    }

    const std::string clean = cleanAddress(text);
    check(onlyAddressBytes(clean) && clean.size() <= text.size());
    check(isCleanAddress(text) == plainlyClean(text));
    return 0;
}
