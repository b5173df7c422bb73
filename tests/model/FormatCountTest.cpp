/*
 * Checks FormatCount against a table of signed 64-bit values and the exact text each must give,
 * from zero to both ends of the range.
 */
#include "model/FormatCount.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace kinloom {
namespace {

TEST(FormatCount, GroupsThousandsWithCommas)
{
    // -100000 guards the sign: three digits before the comma must not give "-,100,000". Negating
    // the minimum as int64 would overflow.
    struct { std::int64_t Value; const char* Text; } cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1,000"},
        {3010, "3,010"},
        {100000, "100,000"},
        {999999, "999,999"},
        {1000000, "1,000,000"},
        {-5, "-5"},
        {-1234567, "-1,234,567"},
        {-100000, "-100,000"},
        {std::numeric_limits<std::int64_t>::max(), "9,223,372,036,854,775,807"},
        {std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatCount(c.Value), c.Text) << c.Value;
}

} // namespace
} // namespace kinloom
