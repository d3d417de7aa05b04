// Operations not built yet: each does nothing until its own file defines it.
#include "ops/Ops.h"

namespace listora {

void ExcludeList(TRunFrame&) {}
void DeleteByKeywords(TRunFrame&) {}
void DropInvalidAddresses(TRunFrame&) {}
void OnePerDomain(TRunFrame&) {}
void ExtractNewAddresses(TRunFrame&) {}
void ExtractContaining(TRunFrame&) {}
void ExtractFromText(TRunFrame&) {}
void StripIllegalChars(TRunFrame&) {}
void ExtractUserNames(TRunFrame&) {}
void ExtractDomains(TRunFrame&) {}
void AppendSuffix(TRunFrame&) {}
void ToUpperCase(TRunFrame&) {}
void ToLowerCase(TRunFrame&) {}

} // namespace listora
