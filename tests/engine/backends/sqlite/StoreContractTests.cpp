// What every store must do, run against each implementation.
#include "engine/storage/TempDirectory.hpp"

#include "backends/sqlite/SqliteStore.hpp"
#include "core/Log.hpp"
#include "storage/MemoryStore.hpp"
#include "support/AllocationCounter.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>

namespace Kiln {
namespace {

struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<KeyValueStore>(const std::filesystem::path& dir)> open;
};

class StoreContract : public testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override { store = GetParam().open(dir.Path()); }
    // Normal use of a healthy store never logs a warning.
    void TearDown() override { EXPECT_EQ(log.Count(LogLevel::Warning), 0); }

    KilnTests::TempDirectory dir;
    LogCapture log;
    std::unique_ptr<KeyValueStore> store;
};

TEST_P(StoreContract, MissingKeyReadsTheDefaultAndIsAbsent) {
    EXPECT_EQ(store->GetInt("level"), 0);
    EXPECT_EQ(store->GetInt("level", 1), 1);
    EXPECT_EQ(store->GetInt("level", -7), -7);
    EXPECT_FALSE(store->HasKey("level"));
    EXPECT_EQ(store->Find("level"), std::nullopt);
    EXPECT_TRUE(store->Entries().empty());
}

TEST_P(StoreContract, SetValueWinsOverTheDefaultAndLaterSetsReplaceIt) {
    for (int value : {0, 1, -1, 12, INT_MAX, INT_MIN}) {
        store->SetInt("coin", value);
        EXPECT_EQ(store->GetInt("coin", 99), value);
        EXPECT_TRUE(store->HasKey("coin"));
    }
    EXPECT_EQ(store->Entries().size(), 1u);
}

TEST_P(StoreContract, KeysAreExactStrings) {
    const std::string keys[] = {"level", "Level", "level ", "", "a'; DROP TABLE entries; --", "ключ"};
    for (int i = 0; i < static_cast<int>(std::size(keys)); ++i) {
        store->SetInt(keys[i], i + 100);
    }
    for (int i = 0; i < static_cast<int>(std::size(keys)); ++i) {
        EXPECT_EQ(store->GetInt(keys[i]), i + 100) << "key '" << keys[i] << "'";
    }
    EXPECT_EQ(store->Entries().size(), std::size(keys));
}

TEST_P(StoreContract, DeleteKeyRemovesOnlyThatKey) {
    store->SetInt("level", 3);
    store->SetInt("attempt", 2);
    store->DeleteKey("attempt");
    store->DeleteKey("never-set");
    EXPECT_FALSE(store->HasKey("attempt"));
    EXPECT_EQ(store->GetInt("attempt", 5), 5);
    EXPECT_EQ(store->GetInt("level"), 3);

    store->SetInt("attempt", 1); // a deleted key can be set again
    EXPECT_EQ(store->GetInt("attempt"), 1);
}

TEST_P(StoreContract, DeleteAllEmptiesTheStore) {
    store->SetInt("level", 3);
    store->SetInt("coin", 40);
    store->DeleteAll();
    EXPECT_TRUE(store->Entries().empty());
    EXPECT_FALSE(store->HasKey("level"));
    store->SetInt("coin", 1);
    EXPECT_EQ(store->GetInt("coin"), 1);
}

TEST_P(StoreContract, EntriesListEveryKeyInAscendingOrder) {
    store->SetInt("level", 4);
    store->SetInt("attempt", 2);
    store->SetInt("coin", 12);
    store->SetInt("level", 5);
    using Entries = std::vector<std::pair<std::string, int>>;
    EXPECT_EQ(store->Entries(), (Entries{{"attempt", 2}, {"coin", 12}, {"level", 5}}));
}

// A value written in the middle of play (the level-completed frame writes three) replaces one that is
// there: the store's own code allocates nothing for it. (The database engine's allocations are its own:
// it does not allocate through the program's operator new, so they are not counted here.)
TEST_P(StoreContract, ReplacingAStoredValueAllocatesNothing) {
    store->SetInt("level", 3);
    store->SetInt("attempt", 2);
    const KilnTests::AllocationCounter counter;
    store->SetInt("level", 4);
    store->SetInt("attempt", 0);
    EXPECT_EQ(counter.Count(), 0);
    EXPECT_EQ(store->GetInt("level"), 4);
}

INSTANTIATE_TEST_SUITE_P(
    Stores, StoreContract,
    testing::Values(StoreKind{"Memory", [](const auto&) { return std::make_unique<MemoryStore>(); }},
                    StoreKind{"Sqlite", [](const auto& dir) { return std::make_unique<SqliteStore>(dir); }}),
    [](const testing::TestParamInfo<StoreKind>& param) { return std::string(param.param.name); });

} // namespace
} // namespace Kiln
