// The level root's spawn point: the start in the root's local space, the editor's marker unrotated.
#include "Varnholt/Gameplay/Level.hpp"

#include <gtest/gtest.h>

namespace {

TEST(LevelTest, SpawnPointFollowsTheRootWhileTheMarkerIsOnlyOffset) {
    Kiln::World world{1};
    Kiln::SceneObject& root = world.CreateObject("Level");
    root.Transform().SetPosition({10, 0, 0});
    root.Transform().SetEulerAngles({0, 90, 0});
    root.Transform().SetLocalScale({2, 2, 2});
    auto& level = root.AddComponent<Varnholt::Gameplay::Level>();
    level.playerSpawnPoint = {0, 0, 3};

    const Kiln::Vec3 spawn = level.WorldSpawnPoint(); // turned to +X and doubled
    EXPECT_NEAR(spawn.x, 16, 1e-4f);
    EXPECT_NEAR(spawn.y, 0, 1e-4f);
    EXPECT_NEAR(spawn.z, 0, 1e-4f);
    EXPECT_EQ(level.SpawnMarkerCenter(), Kiln::Vec3(10, 0, 3));
    EXPECT_FLOAT_EQ(Varnholt::Gameplay::Level::SpawnMarkerRadius, 0.5f);
}

} // namespace
