// The nineteen list operations. Each runs one whole run in the frame: checks the inputs, gathers the
// sources, transforms, saves and reports through `frame`.
#pragma once

#include "common/RunFrame.h"

namespace listora {

// Reorganising
void groupByDomain(RunFrame& frame);
void sortAddresses(RunFrame& frame);
void splitOutput(RunFrame& frame);
void mergeFiles(RunFrame& frame);
void removeDuplicates(RunFrame& frame);

// Filtering
void excludeList(RunFrame& frame);
void deleteByKeywords(RunFrame& frame);
void dropInvalidAddresses(RunFrame& frame);
void onePerDomain(RunFrame& frame);
void extractNewAddresses(RunFrame& frame);
void extractContaining(RunFrame& frame);

// Extraction and rewriting
void extractFromText(RunFrame& frame);
void stripIllegalChars(RunFrame& frame);
void extractUserNames(RunFrame& frame);
void extractDomains(RunFrame& frame);
void appendSuffix(RunFrame& frame);
void toUpperCase(RunFrame& frame);
void toLowerCase(RunFrame& frame);
void countAddresses(RunFrame& frame);

} // namespace listora
