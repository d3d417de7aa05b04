/*
 * Gives access to the timings of the last ranking and instantiates rankLines for LineViews ranked
 * with AsciiCollation.
 */
#include "list/CollationRanksImpl.h"

namespace listora {

const RankTimings& lastRankTimings()
{
    return ranking::g_timings;
}

template RankedLines rankLines(const LineViews&, const AsciiCollation&, RankPath);

} // namespace listora
