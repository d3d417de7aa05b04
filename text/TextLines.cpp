/*
 * Tells well-formed UTF-8 from other bytes by stepping through with ICU's U8_NEXT, which yields a
 * negative code point at the first malformed sequence.
 */
#include "text/TextLines.h"

#include <unicode/utf8.h>

namespace listora {

bool isValidUtf8(std::string_view text)
{
    const auto* p = reinterpret_cast<const uint8_t*>(text.data());
    const auto n = static_cast<int32_t>(text.size());
    for (int32_t i = 0; i < n;) {
        UChar32 c;
        U8_NEXT(p, i, n, c);
        if (c < 0)
            return false;
    }
    return true;
}

} // namespace listora
