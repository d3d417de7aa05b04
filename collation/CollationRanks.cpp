/*
 * Compiles the template line ranking once, for lines held as LineViews.
 */
#include "collation/CollationRanksImpl.h"

namespace listora {

template RankedLines rankLines(const LineViews&, const AsciiCollation&, RankPath);

} // namespace listora
