// Every test binary orders lines as in an English locale, whatever the machine's environment.
#include "collation/Collation.h"

#include <gtest/gtest.h>

namespace {

class FixedLocale : public ::testing::Environment
{
public:
    void SetUp() override { listora::setCollationLocale("en_US"); }
};

[[maybe_unused]] ::testing::Environment* const kFixedLocale = ::testing::AddGlobalTestEnvironment(new FixedLocale);

} // namespace
