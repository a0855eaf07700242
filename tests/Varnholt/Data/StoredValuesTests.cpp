// The game's stored integers and their rules: what each reads as, and the one warning at start.
#include "Varnholt/Data/StoredValues.hpp"
#include "Varnholt/Events/Settings.hpp"

#include "core/Log.hpp"
#include "storage/MemoryStore.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace {

using Varnholt::Data::StoredValues;
using Varnholt::Events::Settings;

constexpr int IntMax = std::numeric_limits<int>::max();

// The rule the game reads a key by.
Kiln::StoredIntRule RuleOf(std::string_view key) {
    // Kept in a local because the iterator found below points into it and is compared with its
    // end.
    const auto rules = StoredValues::Rules();
    const auto rule = std::find_if(rules.begin(), rules.end(), [&](const auto& r) { return r.key == key; });
    // EXPECT and not ASSERT, since ASSERT can only be used in functions returning void. An unknown
    // key therefore fails the test but still returns an empty rule.
    EXPECT_NE(rule, rules.end()) << key;
    return rule == rules.end() ? Kiln::StoredIntRule{} : *rule;
}

TEST(StoredValues, EachKeyReadsItsValueOrItsDefaultWithOneWarning) {
    struct Case {
        std::string key;
        int stored;
        int read;
        bool warned;
    };
    // Covers both sides of each limit: level starts at 1, so 0 and -5 read as 1; attempt and coin
    // start at 0, so -1 reads as 0. Switches take 0 or 1, and anything else reads as 1.
    const std::vector<Case> cases = {
        {"level", 4, 4, false},         {"level", IntMax, IntMax, false}, {"level", 0, 1, true},
        {"level", -5, 1, true},         {"attempt", 0, 0, false},         {"attempt", IntMax, IntMax, false},
        {"attempt", -1, 0, true},       {"coin", 724, 724, false},        {"coin", IntMax, IntMax, false},
        {"coin", -2147483647, 0, true}, {"sound", 0, 0, false},           {"sound", 7, 1, true},
        {"vibration", 1, 1, false},     {"vibration", -1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + " = " + std::to_string(c.stored));
        // A new store per case holds just one key, so the warning count belongs to that key; the
        // absent ones add none.
        Kiln::MemoryStore store;
        store.SetInt(c.key, c.stored);
        EXPECT_EQ(RuleOf(c.key).Read(store), c.read);
        Kiln::LogCapture log;
        EXPECT_EQ(StoredValues::Warn(store), c.warned ? 1 : 0);
        // Must be an ASSERT: front() below is undefined on an empty list.
        ASSERT_EQ(log.Count(Kiln::LogLevel::Warning), c.warned ? 1 : 0);
        if (c.warned) {
            const std::string& message = log.Entries().front().message;
            // For level stored as -5, the message starts with: stored "level" is -5, and later
            // contains: 1 is used instead.
            EXPECT_TRUE(message.starts_with("stored \"" + c.key + "\" is " + std::to_string(c.stored) + ", "))
                << message;
            EXPECT_NE(message.find(std::to_string(c.read) + " is used instead"), std::string::npos)
                << message;
        }
    }
}

TEST(StoredValues, EverySettingIsASwitchThatIsOnUnlessStoredOff) {
    for (const std::string_view key : Settings::Keys) {
        SCOPED_TRACE(key);
        EXPECT_EQ(RuleOf(key).Describe(), "0 or 1");
        Kiln::MemoryStore store;
        // Nothing is stored yet, so this is the result for an absent key.
        EXPECT_TRUE(Settings::On(store, key));
        for (const int value : {2, -1, IntMax}) {
            store.SetInt(key, value);
            EXPECT_TRUE(Settings::On(store, key)) << value;
        }
        store.SetInt(key, 0);
        EXPECT_FALSE(Settings::On(store, key));
    }
    Kiln::MemoryStore store;
    store.SetInt(Settings::SoundKey, 0);
    store.SetInt(Settings::VibrationKey, 5);
    // Vibration's 5 is out of range and reads as on. Music is neither stored nor named in the
    // braces, so its member default must match what the unset key reads as.
    EXPECT_EQ(Settings::Read(store), (Settings{false, true}));
    store.SetInt(Settings::MusicKey, 0);
    EXPECT_EQ(Settings::Read(store), (Settings{.sound = false, .vibration = true, .music = false}));
}

TEST(StoredValues, AGoodStoreGivesNoWarningAndEachBadValueOne) {
    Kiln::MemoryStore store;
    for (const auto& [key, value] :
         std::vector<std::pair<std::string, int>>{{"level", 3}, {"attempt", 2}, {"coin", 9}, {"other", -4}}) {
        store.SetInt(key, value);
    }
    // Captures across both Warn calls, so the final count of 2 also shows that the first call
    // logged nothing.
    Kiln::LogCapture log;
    EXPECT_EQ(StoredValues::Warn(store), 0) << "keys without a rule are not the game's to judge";
    store.SetInt("level", -1);
    store.SetInt("sound", 3);
    // Level and sound are now bad, one warning each; attempt and coin remain valid, and "other" is
    // still ignored despite its -4.
    EXPECT_EQ(StoredValues::Warn(store), 2);
    EXPECT_EQ(log.Count(Kiln::LogLevel::Warning), 2);
}

} // namespace
