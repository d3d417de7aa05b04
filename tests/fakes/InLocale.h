// Sets the collation locale for a test and puts the English one of the test binaries back after.
#pragma once

#include "collation/Collation.h"

#include <string>

namespace listora::testing {

class InLocale
{
public:
    explicit InLocale(const std::string& locale) { setCollationLocale(locale); }
    ~InLocale() { setCollationLocale("en_US"); }
    InLocale(const InLocale&) = delete;
    InLocale& operator=(const InLocale&) = delete;
};

} // namespace listora::testing
