// The shared configuration asset and its dictionary of camera states restored from their own assets.
#include "Varnholt/Data/GameData.hpp"

#include "Quillbeam/Support/FlowContent.hpp"
#include "support/ConfigTestWorld.hpp"

#include <gtest/gtest.h>

namespace {

using Quillbeam::Data::CameraStateData;
using Varnholt::Data::GameData;

// Each test gets its own set of asset files. They are written in SetUp, before the test body first
// asks for GameData::Instance().
class GameDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The values are chosen to differ from a plain zero or false, so a field that was not
        // restored shows up. Fields left out, such as minZoomValue in Finish, test the defaults.
        content.WriteAsset("Camera States/Normal", R"({"enableFollowing": true, "smoothTime": 4})");
        content.WriteAsset("Camera States/PrepareObjective", R"({"animationDuration": 0.5})");
        content.WriteAsset("Camera States/Objective", R"({"enableLookAtTarget": true})");
        content.WriteAsset("Camera States/Finish", R"({"enableFit": true, "maxZoomValue": 55})");
        // This path has to equal GameData::ResourcePath(), which the defaults test pins. The
        // states are references to the four assets above, not inline values.
        content.WriteAsset("Varnholt/Resources/GameData", R"({
            "cameraStates": {
                "Normal": {"asset": "Camera States/Normal"},
                "PrepareObjective": {"asset": "Camera States/PrepareObjective"},
                "Objective": {"asset": "Camera States/Objective"},
                "Finish": {"asset": "Camera States/Finish"}
            },
            "playerSettings": {"startToothCount": 4, "speed": 6.5},
            "objectiveSettings": {"maxValue": 30, "minColor": [0, 1, 0, 1]}
        })");
        // The game's start-up registers its asset kinds with the cache.
        content.Assets().RegisterKind<CameraStateData>();
    }

    FlowTesting::FlowContent content;
    // Built from content's asset cache, so content must stay declared above it: members are
    // constructed in declaration order and destroyed in reverse.
    TestSupport::ConfigTestWorld config{content.Assets()};
};

// Uses no fixture: the object is constructed directly, so what is checked are the member defaults
// and not values from a file.
TEST(GameDataDefaults, AFreshAssetHoldsNothing) {
    const GameData data;
    EXPECT_TRUE(data.cameraStates.empty());
    EXPECT_EQ(data.playerSettings.startToothCount, 0);
    EXPECT_FLOAT_EQ(data.playerSettings.speed, 0);
    EXPECT_FALSE(data.prefabSettings.toothPrefab);
    EXPECT_FALSE(data.prefabSettings.destructiveToothPrefab);
    EXPECT_FALSE(data.prefabSettings.multiplierSlotPrefab);
    EXPECT_EQ(data.objectiveSettings.maxColor, Kiln::Color(0, 0, 0, 0));
    EXPECT_EQ(data.uiSettings.coinTargetOffset, Kiln::Vec3(0, 0, 0));
    EXPECT_EQ(GameData::ResourcePath(), "Varnholt/Resources/GameData");
}

TEST_F(GameDataTest, InstanceIsOneSharedObjectWhoseChangesEveryReaderSees) {
    GameData& first = GameData::Instance();
    EXPECT_EQ(&first, &GameData::Instance());
    EXPECT_EQ(first.playerSettings.startToothCount, 4);
    first.playerSettings.speed = 9;
    // The file says 6.5, so reading 9 shows that the second call returned the changed object and
    // did not restore it again.
    EXPECT_FLOAT_EQ(GameData::Instance().playerSettings.speed, 9);
    EXPECT_EQ(GameData::Instance().objectiveSettings.minColor, Kiln::Color(0, 1, 0, 1));
}

TEST_F(GameDataTest, RestoresAllFourCameraStatesFromTheirOwnAssets) {
    const GameData::CameraStates& states = GameData::Instance().cameraStates;
    // Stops the test on a wrong count, before the lookups below, where at() throws for a missing
    // key.
    ASSERT_EQ(states.size(), 4u);
    EXPECT_TRUE(states.at("Normal")->enableFollowing);
    EXPECT_FLOAT_EQ(states.at("Normal")->smoothTime, 4);
    EXPECT_FLOAT_EQ(states.at("PrepareObjective")->animationDuration, 0.5f);
    EXPECT_TRUE(states.at("Objective")->enableLookAtTarget);
    EXPECT_TRUE(states.at("Finish")->enableFit);
    EXPECT_FLOAT_EQ(states.at("Finish")->maxZoomValue, 55);
    EXPECT_FLOAT_EQ(states.at("Finish")->minZoomValue, 10); // not in the file: the default stays
    // Not a copy: the state asset loaded by name is the very same object.
    EXPECT_EQ(states.at("Normal"), CameraStateData::FromName("Normal"));
}

} // namespace
