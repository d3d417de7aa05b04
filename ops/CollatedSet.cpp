#include "ops/CollatedSet.h"

#include "list/Collation.h"

namespace listora {

std::string_view TCollatedSet::KeyOf(std::string_view line) const
{
    m_probe.clear();
    AppendCollationKey(line, m_probe);
    return m_probe;
}

bool TCollatedSet::Insert(std::string_view line)
{
    return m_keys.Add(KeyOf(line)).second;
}

bool TCollatedSet::Contains(std::string_view line) const
{
    return m_keys.Find(KeyOf(line)) != TByteIndex::npos;
}

} // namespace listora
