// Operations not built yet: each does nothing until its own file defines it.
#include "ops/Ops.h"

namespace listora {

void DropInvalidAddresses(TRunFrame&) {}
void ExtractFromText(TRunFrame&) {}
void StripIllegalChars(TRunFrame&) {}
void ExtractUserNames(TRunFrame&) {}
void ExtractDomains(TRunFrame&) {}
void ToUpperCase(TRunFrame&) {}
void ToLowerCase(TRunFrame&) {}

} // namespace listora
