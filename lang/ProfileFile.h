// Reader of the profile format ("[Section]" lines, then name=value lines) used by the language file.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace listora {

class ProfileSection
{
public:
    // Reads one section of a profile text: section and key names match without regard to ASCII case,
    // blanks around names and values are ignored, one pair of enclosing double or single quotes is
    // removed, the first line of a name counts, values are cut to 2047 bytes.
    ProfileSection(std::string_view text, std::string_view section);

    bool has(std::string_view name) const;
    std::string value(std::string_view name) const; // empty when missing

private:
    std::unordered_map<std::string, std::string> m_values; // by lower-cased name
};

} // namespace listora
