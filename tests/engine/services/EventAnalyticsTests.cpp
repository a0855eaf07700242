/*
 * Checks that a level number becomes a name padded with zeros to two digits; the sign does not
 * count as one, so -3 gives level_-03, and INT_MIN keeps all its digits.
 */
#include "services/EventAnalytics.hpp"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(EventAnalytics, LevelNameHasAtLeastTwoDigits) {
    const std::pair<int, const char*> cases[] = {
        {1, "level_01"},    {3, "level_03"},    {9, "level_09"},
        {10, "level_10"},   {12, "level_12"},   {99, "level_99"},
        {100, "level_100"}, {123, "level_123"}, {2147483647, "level_2147483647"},
        {0, "level_00"},    {-3, "level_-03"},  {INT_MIN, "level_-2147483648"},
    };
    for (const auto& [level, name] : cases) {
        EXPECT_EQ(Kiln::EventAnalytics::LevelName(level), name) << level;
    }
}

} // namespace
