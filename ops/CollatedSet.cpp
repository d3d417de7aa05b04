/*
 * Each call first forms the line in m_probe: plainForm takes the byte path, and only a byte of
 * rank 0 in the ASCII table sends the line to keyAndTwin for a collation key. The buffers are
 * reused, so each call overwrites what the one before left.
 */
#include "ops/CollatedSet.h"

#include "collation/AsciiCollation.h"
#include "collation/Collation.h"

namespace listora {

CollatedSet::CollatedSet() : m_ascii(asciiCollation())
{
}

bool CollatedSet::plainForm(std::string_view line) const
{
    m_probe.resize(line.size());
    for (size_t i = 0; i < line.size(); ++i) {
        const auto b = static_cast<unsigned char>(line[i]);
        if (m_ascii->rank(b) == 0)
            return false;
        // Adding 32 turns 'A' (65) into 'a' (97); bytes outside A-Z stay as they are.
        m_probe[i] = static_cast<char>(b >= 'A' && b <= 'Z' ? b + 32 : b);
    }
    return true;
}

bool CollatedSet::keyAndTwin(std::string_view line) const
{
    m_probe.clear();
    return appendKeyAndAsciiTwin(line, *m_ascii, m_probe, m_twin);
}

bool CollatedSet::holdsKeyOrTwin(bool hasTwin) const
{
    return m_keys.contains(m_probe) || (hasTwin && m_plain.contains(m_twin));
}

bool CollatedSet::insert(std::string_view line)
{
    if (plainForm(line))
        return m_plain.insert(m_probe);
    const bool hasTwin = keyAndTwin(line);
    // A twin met in m_plain means a covered line equal to this one is already a member.
    if (holdsKeyOrTwin(hasTwin))
        return false;
    m_keys.insert(m_probe);
    if (hasTwin)
        m_plain.insert(m_twin);
    return true;
}

bool CollatedSet::contains(std::string_view line) const
{
    if (plainForm(line))
        return m_plain.contains(m_probe);
    return holdsKeyOrTwin(keyAndTwin(line));
}

} // namespace listora
