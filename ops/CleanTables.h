// The tables the cleaning ships with: slips in the domains of well-known providers, and the user
// names of role accounts. They are compiled in, so that an installed program can never lose them.
#pragma once

#include <string_view>

namespace listora {

// The domain a slip stands for ("gmial.com" → "gmail.com"), from a domain in lower case; empty when
// the domain is no known slip. Only slips that point at one provider beyond doubt are listed.
std::string_view correctedDomain(std::string_view domain);

// Whether a user name, in lower case, is that of a role account ("admin", "noreply", "postmaster").
bool isRoleAccount(std::string_view user);

} // namespace listora
