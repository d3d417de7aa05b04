// The settings file's format: one name=value line for each setting.
#pragma once

#include "list/LineList.h"

#include <string>
#include <string_view>

namespace listora {

// Names match as lines compare in sorting (so without regard to letter case), the first line of a name
// counts, and a name set to nothing loses its line. Other lines are kept as they are.
class NameValueLines
{
public:
    // Reads the lines of a file as LineList::loadLines does; throws FileError.
    void load(const std::string& path) { m_lines.loadLines(path); }
    // Writes every line followed by CR LF, replacing the file atomically; throws FileError.
    void save(const std::string& path) const { m_lines.saveLines(path); }

    std::string valueOf(std::string_view name) const; // empty when missing
    // A name already present keeps its line's place, written with the name as given here.
    void setValueOf(std::string_view name, std::string_view value);

    const LineList& lines() const { return m_lines; }

private:
    int findName(std::string_view name) const;

    LineList m_lines;
};

} // namespace listora
