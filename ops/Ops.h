// The nineteen list operations. Each runs one whole run in the frame: checks the inputs, gathers the
// sources, transforms, saves and reports through `frame`.
#pragma once

#include "common/RunFrameUnit.h"

namespace listora {

// Reorganising
void GroupByDomain(TRunFrame& frame);
void SortAddresses(TRunFrame& frame);
void SplitOutput(TRunFrame& frame);
void MergeFiles(TRunFrame& frame);
void RemoveDuplicates(TRunFrame& frame);

// Filtering
void ExcludeList(TRunFrame& frame);
void DeleteByKeywords(TRunFrame& frame);
void DropInvalidAddresses(TRunFrame& frame);
void OnePerDomain(TRunFrame& frame);
void ExtractNewAddresses(TRunFrame& frame);
void ExtractContaining(TRunFrame& frame);

// Extraction and rewriting
void ExtractFromText(TRunFrame& frame);
void StripIllegalChars(TRunFrame& frame);
void ExtractUserNames(TRunFrame& frame);
void ExtractDomains(TRunFrame& frame);
void AppendSuffix(TRunFrame& frame);
void ToUpperCase(TRunFrame& frame);
void ToLowerCase(TRunFrame& frame);
void CountAddresses(TRunFrame& frame);

} // namespace listora
