// Camera states: the defaults of an unedited state and the conversion from a name through the
// "Camera States/" folder.
#include "Quillbeam/Data/CameraStateData.hpp"

#include "Quillbeam/Support/FlowContent.hpp"
#include "support/ConfigTestWorld.hpp"

#include <gtest/gtest.h>

namespace {

using Quillbeam::Data::CameraStateData;

TEST(CameraStateDataTest, AnUneditedStateHasTheZoomDefaultsAndEverySwitchOff) {
    const CameraStateData state;
    EXPECT_FLOAT_EQ(state.minZoomValue, 10);
    EXPECT_FLOAT_EQ(state.maxZoomValue, 40);
    EXPECT_FLOAT_EQ(state.maxZoomDistance, 50);
    EXPECT_FLOAT_EQ(state.zoomSpeed, 2);
    EXPECT_FLOAT_EQ(state.smoothTime, 0);
    EXPECT_FLOAT_EQ(state.animationDuration, 0);
    // The switches are listed by hand, so a switch added to the state is checked only once it is
    // added here too.
    const bool switches[] = {state.isRootLocal,          state.enableFit,
                             state.enableFollowing,      state.enableFollowingRotation,
                             state.enableLookAtTarget,   state.enableFollowingLimit,
                             state.enableRootPosition,   state.goToTargetPosition,
                             state.enableRootRotation,   state.copyTargetRotation,
                             state.enableCameraPosition, state.enableCameraRotation};
    for (const bool on : switches) {
        EXPECT_FALSE(on);
    }
    EXPECT_EQ(state.cameraRotation, Kiln::Vec3(0, 0, 0));
}

TEST(CameraStateDataTest, ConvertingANameLoadsFromTheCameraStatesFolderOrGivesNothing) {
    FlowTesting::FlowContent content;
    content.WriteAsset("Camera States/Normal", R"({"enableFollowing": true, "smoothTime": 4})");
    content.WriteAsset("Normal", R"({"enableFit": true})"); // same name outside the folder: never read
    const auto normal = CameraStateData::FromName(content.Assets(), "Normal");
    // This has to be an ASSERT, since the lines below dereference the result.
    ASSERT_NE(normal, nullptr);
    EXPECT_TRUE(normal->enableFollowing);
    // The file outside the folder turns this switch on, so finding it off shows which of the two
    // files was read.
    EXPECT_FALSE(normal->enableFit);
    EXPECT_FLOAT_EQ(normal->maxZoomDistance, 50); // not in the file: the default stays
    EXPECT_EQ(CameraStateData::FromName(content.Assets(), "Sideways"), nullptr);

    // The form without an asset source depends on the current world for one and gives null when
    // there is none, even though the same name was just loaded through `content`.
    EXPECT_EQ(CameraStateData::FromName("Normal"), nullptr) << "no world current";
    TestSupport::ConfigTestWorld config(content.Assets());
    EXPECT_EQ(CameraStateData::FromName("Normal"), normal); // the shared asset, not a copy
    // With the configs detached the short form gives null again; the asset loaded earlier is not
    // handed out from memory.
    config.configs.Use(nullptr);
    EXPECT_EQ(CameraStateData::FromName("Normal"), nullptr);
}

} // namespace
