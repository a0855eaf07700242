// Every host's engine carries the game's vibration: it listens to the game events from the start and
// buzzes whatever motor the backend sets.
#include "Varnholt/Play/GameEngine.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <vector>

namespace Varnholt::Play {
namespace {

struct CountingMotor final : Kiln::Haptics {
    explicit CountingMotor(std::vector<std::vector<int>>& into) : patterns(into) {}
    void Vibrate(std::span<const int> pattern) override {
        patterns.emplace_back(pattern.begin(), pattern.end());
    }
    std::vector<std::vector<int>>& patterns;
};

TEST(GameEngineHaptics, TheGamesVibrationListensFromTheStartAndHonoursTheSetting) {
    GameEngine game{GameEngineSetup{}};
    std::vector<std::vector<int>> felt;
    game.Engine().SetHaptics(std::make_unique<CountingMotor>(felt));
    const auto fail = [&] {
        Varnholt::Events::GameEvents::Announce(
            game.Engine().World(), [](Varnholt::Events::GameEventListener& l) { l.OnLevelFail(1, 1); });
    };
    fail();
    ASSERT_EQ(felt.size(), 1u);
    EXPECT_EQ(felt[0], std::vector<int>(Varnholt::Haptics::GameHaptics::LevelFail.begin(),
                                        Varnholt::Haptics::GameHaptics::LevelFail.end()));
    game.Engine().Store().SetInt("vibration", 0);
    fail();
    EXPECT_EQ(felt.size(), 1u);
}

} // namespace
} // namespace Varnholt::Play
