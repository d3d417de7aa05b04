// What --version prints, as the GNU tools print it: the program and its version, then its copyright
// and licence.
#pragma once

#include <string>
#include <string_view>

namespace listora {

inline std::string versionNotice(std::string_view program, std::string_view version)
{
    std::string notice;
    notice.append(program).append(" ").append(version).append("\n");
    notice += "Copyright (C) 2026 Listora developers.\n"
              "License MIT: <https://opensource.org/licenses/MIT>.\n"
              "This is free software: you are free to change and redistribute it.\n"
              "There is NO WARRANTY, to the extent permitted by law.\n";
    return notice;
}

} // namespace listora
