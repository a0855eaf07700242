// Reading stored integers through their rules: the value used and the one warning for each case.
#include "core/Log.hpp"
#include "storage/MemoryStore.hpp"
#include "storage/StoredIntRule.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace Kiln {
namespace {

constexpr int IntMax = std::numeric_limits<int>::max();
constexpr int IntMin = std::numeric_limits<int>::min();
// The smallest allowed value is also the default, so 0 and an absent key both read as 1, but only
// the stored 0 earns a warning.
constexpr StoredIntRule Level = StoredIntRule::AtLeast("level", 1, 1);
constexpr StoredIntRule Coin = StoredIntRule::AtLeast("coin", 0, 0);
// A switch is an int limited to 0 and 1. Its default of true reads as 1, which is what an absent
// key or a stored 7 gives.
constexpr StoredIntRule Sound = StoredIntRule::Switch("sound", true);

struct StoredCase {
    StoredIntRule rule;
    std::optional<int> stored; // none: the key is absent
    int read;
    std::string warning; // "" when there is none
};

TEST(StoredIntRule, AValueOutOfRangeReadsAsTheDefaultWithOneWarningNamingKeyAndValue) {
    // The rows sit on both sides of each limit and at the ends of int. The last rule allows 2 to 9
    // with a default of 5, so 10, one past the top, reads as 5 and not as the nearest limit.
    const std::vector<StoredCase> cases = {
        {Level, std::nullopt, 1, ""},
        {Level, 1, 1, ""},
        {Level, 7, 7, ""},
        {Level, IntMax, IntMax, ""},
        {Level, 0, 1, "stored \"level\" is 0, which is not a whole number of at least 1: 1 is used instead"},
        {Level, -5, 1,
         "stored \"level\" is -5, which is not a whole number of at least 1: 1 is used instead"},
        {Level, IntMin, 1,
         "stored \"level\" is -2147483648, which is not a whole number of at least 1: 1 is used instead"},
        {Coin, 0, 0, ""},
        {Coin, IntMax, IntMax, ""},
        {Coin, -1, 0, "stored \"coin\" is -1, which is not a whole number of at least 0: 0 is used instead"},
        {Sound, 0, 0, ""},
        {Sound, 1, 1, ""},
        {Sound, std::nullopt, 1, ""},
        {Sound, 7, 1, "stored \"sound\" is 7, which is not 0 or 1: 1 is used instead"},
        {Sound, -1, 1, "stored \"sound\" is -1, which is not 0 or 1: 1 is used instead"},
        {StoredIntRule{"x", 2, 9, 5}, 10, 5,
         "stored \"x\" is 10, which is not a whole number from 2 to 9: 5 is used instead"},
    };
    for (const StoredCase& c : cases) {
        SCOPED_TRACE(std::string(c.rule.key) + " = " + (c.stored ? std::to_string(*c.stored) : "absent"));
        MemoryStore store;
        if (c.stored) {
            store.SetInt(c.rule.key, *c.stored);
        }
        // Capturing starts after the store is filled, so the entries counted below come from Read
        // and Warn alone.
        LogCapture log;
        // Read has to come before Warn: the check after it expects an empty log, which a warning
        // would already have filled.
        EXPECT_EQ(c.rule.Read(store), c.read);
        EXPECT_EQ(log.Entries().size(), 0u) << "reading is silent: it happens at every use";
        EXPECT_EQ(c.rule.Warn(store), !c.warning.empty());
        // An ASSERT, since front() below must not be called on an empty list of entries.
        ASSERT_EQ(log.Count(LogLevel::Warning), c.warning.empty() ? 0 : 1);
        if (!c.warning.empty()) {
            EXPECT_EQ(log.Entries().front().message, c.warning);
        }
        EXPECT_EQ(store.Find(c.rule.key), c.stored) << "the stored value is left as it is";
    }
}

} // namespace
} // namespace Kiln
