// Operations not built yet: each does nothing until its own file defines it.
#include "ops/Ops.h"

namespace listora {

void GroupByDomain(TRunFrame&) {}
void SortAddresses(TRunFrame&) {}
void SplitOutput(TRunFrame&) {}
void RemoveDuplicates(TRunFrame&) {}
void ExcludeList(TRunFrame&) {}
void DeleteByKeywords(TRunFrame&) {}
void OnePerDomain(TRunFrame&) {}
void ExtractNewAddresses(TRunFrame&) {}
void ExtractContaining(TRunFrame&) {}
void AppendSuffix(TRunFrame&) {}

} // namespace listora
