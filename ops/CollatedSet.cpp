#include "ops/CollatedSet.h"

#include "list/Collation.h"

namespace listora {

std::string_view CollatedSet::keyOf(std::string_view line) const
{
    m_probe.clear();
    appendCollationKey(line, m_probe);
    return m_probe;
}

bool CollatedSet::insert(std::string_view line)
{
    return m_keys.add(keyOf(line)).second;
}

bool CollatedSet::contains(std::string_view line) const
{
    return m_keys.find(keyOf(line)) != ByteIndex::npos;
}

} // namespace listora
