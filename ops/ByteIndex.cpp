/*
 * Numbers each distinct string by keeping its number, four bytes, in the payload ByteSet stores
 * after the string; add writes it once, when the string is new, and add and find read it back with
 * memcpy, since a payload follows bytes of any length.
 */
#include "ops/ByteIndex.h"

#include <cstring>
#include <limits>
#include <stdexcept>

namespace listora {

std::pair<size_t, bool> ByteIndex::add(std::string_view bytes)
{
    const auto [payload, isNew] = m_members.insertWithPayload(bytes);
    uint32_t number = 0;
    if (isNew) {
        if (m_members.size() > std::numeric_limits<uint32_t>::max())
            throw std::length_error("too many strings for a byte index");
        // The string just stored is the latest counted, so the first string added gets 0 and the
        // third gets 2.
        number = static_cast<uint32_t>(m_members.size() - 1);
        std::memcpy(payload, &number, sizeof number);
    } else {
        std::memcpy(&number, payload, sizeof number);
    }
    return {number, isNew};
}

size_t ByteIndex::find(std::string_view bytes) const
{
    const char* payload = m_members.findPayload(bytes);
    if (!payload)
        return npos;
    uint32_t number = 0;
    std::memcpy(&number, payload, sizeof number);
    return number;
}

} // namespace listora
