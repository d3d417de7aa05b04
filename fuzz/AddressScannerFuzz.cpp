// Scans arbitrary bytes for addresses and cleans them, checking what every result must satisfy.
#include "common/PubUnit.h"
#include "fuzz/FuzzCheck.h"
#include "list/Collation.h"
#include "ops/AddressScanner.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

using namespace listora;
using listora::fuzz::Check;

namespace {

bool IsAddressByte(char c)
{
    return c == '-' || c == '.' || (c >= '0' && c <= '9') || (c >= '@' && c <= 'Z') || c == '_' ||
           (c >= 'a' && c <= 'z');
}

bool OnlyAddressBytes(std::string_view text)
{
    for (char c : text)
        if (!IsAddressByte(c))
            return false;
    return true;
}

// The test of a clean line written out as plain conditions on the trimmed line.
bool PlainlyClean(std::string_view line)
{
    const std::string_view t = TPub::Trimmed(line);
    if (t.empty())
        return true;
    const auto isEdge = [](char c) { return c == '.' || c == '_' || c == '-'; };
    return OnlyAddressBytes(t) && t.find("--") == std::string_view::npos && t.find("..") == std::string_view::npos &&
           !isEdge(t.front()) && !isEdge(t.back());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool locale = (SetCollationLocale("en_US"), true);
    (void)locale;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    // Each LF-separated piece is one line; the found list grows across them.
    TFoundAddresses found;
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        ScanLineForAddresses(text.substr(start, end - start), found);
        start = end + 1;
    }
    // Every address is plain, and no two are equal under the collation.
    std::set<std::string> keys;
    for (int i = 0; i < found.Count(); ++i) {
        const std::string_view address = found.Lines().LineAt(i);
        Check(OnlyAddressBytes(address) && address.size() <= 39);
        Check(keys.insert(CollationKey(address)).second);
    }

    const std::string clean = CleanAddress(text);
    Check(OnlyAddressBytes(clean) && clean.size() <= text.size());
    Check(IsCleanAddress(text) == PlainlyClean(text));
    return 0;
}
