// Ends the fuzzed run as a crash when a property does not hold, so libFuzzer keeps the input.
#pragma once

#include <cstdlib>

namespace listora::fuzz {

inline void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace listora::fuzz
