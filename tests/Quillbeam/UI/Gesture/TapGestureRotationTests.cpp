// The circling hint graphic: where it starts and when its phase restarts.
#include "Quillbeam/UI/Gesture/TapGestureRotation.hpp"

#include "Quillbeam/Support/FlowTestWorld.hpp"
#include "ui/Canvas.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Quillbeam::UI::Gesture::TapGestureRotation;

class TapGestureRotationTest : public ::testing::Test {
protected:
    TapGestureRotationTest() {
        flow.world.BeginBatch();
        Kiln::SceneObject& canvas = flow.world.CreateObject("Canvas");
        canvas.AddComponent<Kiln::Canvas>();
        Kiln::SceneObject& hint = flow.world.CreateObject("Hint", &canvas.Transform());
        rect = &hint.AddComponent<Kiln::RectTransform>();
        gesture = &hint.AddComponent<TapGestureRotation>();
        // With speed 2 a step of half a second moves the phase by exactly 1, which keeps the
        // expected phases whole numbers.
        gesture->speed = 2;
        gesture->distance = 50;
        flow.world.EndBatch();
    }
    void ExpectAt(float x, float y) const {
        EXPECT_NEAR(rect->AnchoredPosition().x, x, 1e-3f);
        EXPECT_NEAR(rect->AnchoredPosition().y, y, 1e-3f);
    }

    FlowTesting::FlowTestWorld flow;
    Kiln::RectTransform* rect = nullptr;
    TapGestureRotation* gesture = nullptr;
};

TEST_F(TapGestureRotationTest, StartsAtTheTopAndCirclesWithThePhaseInRadians) {
    // The position is set from the phase before the phase advances. After the first step the
    // graphic therefore still stands at phase 0, (0, 50), while Degree already reads 1; the second
    // step places it at sin 1 and cos 1 times the distance.
    flow.Step(0.5f);
    ExpectAt(0, 50);
    EXPECT_FLOAT_EQ(gesture->Degree(), 1);
    flow.Step(0.5f);
    ExpectAt(std::sin(1.0f) * 50, std::cos(1.0f) * 50);
}

TEST_F(TapGestureRotationTest, RestartsAtTheTopAfter180Seconds) {
    // Adding 1 each frame is exact in float at this size, so the restart falls on the 360th step
    // and not one beside it.
    flow.Steps(359, 0.5f); // the phase grows by 1 per frame
    EXPECT_FLOAT_EQ(gesture->Degree(), 359);
    flow.Step(0.5f); // 180 seconds: the phase reaches 360 and restarts
    EXPECT_FLOAT_EQ(gesture->Degree(), 0);
    // One more step is needed to see the restart, because it draws the position for the phase of
    // 0.
    flow.Step(0.5f);
    ExpectAt(0, 50);
}

} // namespace
