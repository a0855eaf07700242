// The game's set-up checks the stored values once, so that a broken one is reported at start and not at
// every level that reads it.
#include "Varnholt/Play/GameEngine.hpp"

#include "core/Log.hpp"
#include "storage/MemoryStore.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace Varnholt::Play {
namespace {

TEST(GameEngineStore, ABrokenStoredValueIsReportedOnceAtSetUp) {
    auto store = std::make_unique<Kiln::MemoryStore>();
    store->SetInt("level", -5);
    store->SetInt("coin", 40);
    GameEngineSetup setup;
    setup.store = std::move(store);
    Kiln::LogCapture log;
    GameEngine game(std::move(setup));
    ASSERT_EQ(log.Count(Kiln::LogLevel::Warning), 1);
    EXPECT_EQ(log.Entries().front().message,
              "stored \"level\" is -5, which is not a whole number of at least 1: 1 is used instead");
    EXPECT_EQ(game.Engine().Store().Find("level"), -5) << "left as it is, until the game saves a level";
}

} // namespace
} // namespace Varnholt::Play
