// The result buttons: every tween stops first, then the scene "Game" loads at the frame's safe point.
#include "Varnholt/Manager/GameFlowScene.hpp"

#include "assets/SceneManager.hpp"
#include "scene/ComponentRegistry.hpp"

#include <gtest/gtest.h>

namespace {

// Runs one test for both result buttons, with the parameter choosing Next (true) or Retry (false).
// The fixture writes a scene file and builds the coded scene; a click then only requests the load,
// and the test applies it by hand.
class ResultButtonTest : public ::testing::TestWithParam<bool> {
protected:
    ResultButtonTest() {
        // Its single object has a name the coded scene lacks, which proves the file was loaded.
        scene.content.WriteFile("Scenes/Game.json",
                                R"({"version": 1, "objects": [{"name": "Reloaded Game"}]})");
        scene.Build();
    }
    void Click() {
        if (GetParam()) {
            scene.ui->OnNextButtonClick();
        } else {
            scene.ui->OnRetryButtonClick();
        }
    }

    FlowTesting::GameFlowScene scene;
    Kiln::ComponentRegistry registry;
    // Declared last because it refers to the members above, so it is destroyed before them.
    Kiln::SceneManager scenes{scene.flow.world, registry, scene.content.Assets()};
};

TEST_P(ResultButtonTest, StopsEveryTweenThenReloadsTheGameScene) {
    Kiln::SceneObject& mover = scene.flow.world.CreateObject("Mover");
    bool completed = false;
    Kiln::TweenOptions options;
    options.onComplete = [&] { completed = true; };
    scene.flow.tweens.Move(mover, {0, 0, 10}, 1, std::move(options));
    // Without a running tween the zero counts after the click would prove nothing.
    ASSERT_GT(scene.flow.tweens.ActiveTweenCount(), 0u);
    Click();
    EXPECT_EQ(scene.flow.tweens.ActiveTweenCount(), 0u);
    EXPECT_EQ(scene.flow.tweens.ActiveSequenceCount(), 0u);
    EXPECT_TRUE(scenes.HasPendingLoad());
    // Stopping leaves the object where it was instead of jumping to the end at z = 10.
    EXPECT_EQ(mover.Transform().Position(), Kiln::Vec3(0, 0, 0));

    scene.flow.Step();
    ASSERT_TRUE(scenes.ApplyPendingLoad());
    EXPECT_EQ(scenes.ActiveScene(), "Game");
    EXPECT_NE(scene.flow.world.FindByName("Reloaded Game"), nullptr);
    // The load destroyed the old objects, so mover must not be used from here on.
    EXPECT_EQ(scene.flow.world.FindByName("Mover"), nullptr);
    EXPECT_FALSE(completed);
}

INSTANTIATE_TEST_SUITE_P(NextAndRetry, ResultButtonTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return param.param ? "Next" : "Retry";
                         });

} // namespace
