/*
 * Checks which strings parseAdUnitId() accepts and how it splits a good one into publisher and
 * unit. Each table row pairs a string with whether a result is expected, and a rejected string
 * gives an empty result.
 */
#include "platform/ads/ad_unit_id.h"

#include <gtest/gtest.h>

using namespace sidethink;

namespace {

struct UnitIdCase {
    const char* id;
    bool wellFormed;
};

class AdUnitIdForm : public ::testing::TestWithParam<UnitIdCase> { };

// The form must match from the first character to the last: letter case counts, and a leading
// space or a further "/1" is enough to reject an id.
TEST_P(AdUnitIdForm, IsThePrefixSixteenDigitsASlashAndTenDigits)
{
    EXPECT_EQ(parseAdUnitId(GetParam().id).has_value(), GetParam().wellFormed) << GetParam().id;
}

// Most rejected rows differ from the first one in a single way, so a failing row points to the
// rule that broke. The all-zero row shows that only the form is judged, not the number.
INSTANTIATE_TEST_SUITE_P(Table, AdUnitIdForm,
    ::testing::Values(
        UnitIdCase { "sim-app-pub-4082619375120468/3601928475", true },
        UnitIdCase { "sim-app-pub-0000000000000000/0000000000", true },
        UnitIdCase { "", false },
        UnitIdCase { "sim-app-pub-", false },
        UnitIdCase { "app-pub-4082619375120468/3601928475", false },
        UnitIdCase { "SIM-APP-PUB-4082619375120468/3601928475", false },
        UnitIdCase { "sim-app-pub-408261937512046/3601928475", false },   // 15-digit publisher
        UnitIdCase { "sim-app-pub-40826193751204689/3601928475", false }, // 17-digit publisher
        UnitIdCase { "sim-app-pub-4082619375120468/360192847", false },   // 9-digit unit
        UnitIdCase { "sim-app-pub-4082619375120468/36019284750", false }, // 11-digit unit
        UnitIdCase { "sim-app-pub-4082619375120468-3601928475", false },
        UnitIdCase { "sim-app-pub-40826193751204x8/3601928475", false },
        UnitIdCase { "sim-app-pub-4082619375120468/3601928475/1", false },
        UnitIdCase { " sim-app-pub-4082619375120468/3601928475", false }));

TEST(AdUnitId, GivesItsPublisherAndUnit)
{
    const auto parsed = parseAdUnitId("sim-app-pub-4082619375120468/3601928475");
    // Stops the test here on an empty result, since the next lines read through it.
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->publisher, "4082619375120468");
    EXPECT_EQ(parsed->unit, "3601928475");
}

}
