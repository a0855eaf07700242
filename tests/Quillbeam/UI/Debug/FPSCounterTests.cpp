// The frame-rate text: the smoothed frame time and the frame without a frame time.
#include "Quillbeam/UI/Debug/FPSCounter.hpp"

#include "Quillbeam/Support/FlowTestWorld.hpp"
#include "input/Screen.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using Quillbeam::UI::Debug::FPSCounter;

// The fixture puts the label and the counter on one object and passes neither to the other, so the
// counter has to find its label itself. The pointers belong to objects in the world and are used
// only while flow lives.
class FPSCounterTest : public ::testing::Test {
protected:
    FPSCounterTest() {
        flow.world.BeginBatch();
        Kiln::SceneObject& object = flow.world.CreateObject("FPS");
        label = &object.AddComponent<Kiln::TextLabel>();
        counter = &object.AddComponent<FPSCounter>();
        flow.world.EndBatch();
    }

    FlowTesting::FlowTestWorld flow;
    Kiln::TextLabel* label = nullptr;
    FPSCounter* counter = nullptr;
};

TEST_F(FPSCounterTest, AFrameWithoutAFrameTimeChangesNothing) {
    // A frame time of zero has no rate, since 1 / 0 is not a number to show, so even the label's
    // initial empty text must survive.
    flow.Step(0);
    EXPECT_FLOAT_EQ(counter->SmoothedFrameTime(), 0);
    EXPECT_EQ(label->Text(), "");
}

TEST_F(FPSCounterTest, StartsHighAndSettlesOnTheTrueRate) {
    flow.Step(0.1f); // the smoothed time closes a tenth of the way: 0.01 s
    EXPECT_FLOAT_EQ(counter->SmoothedFrameTime(), 0.01f);
    EXPECT_EQ(label->Text(), "(1080 x 1920) FPS: 100");
    // The gap left after the first step is 0.09 s and shrinks to nine tenths on each step, so 300
    // more steps leave far less than the tolerance.
    flow.Steps(300, 0.1f);
    EXPECT_NEAR(counter->SmoothedFrameTime(), 0.1f, 1e-6f);
    // The expected rate comes from the counter's own float because the ceiling turns a tiny
    // rounding difference into a whole frame per second.
    const int rate = static_cast<int>(std::ceil(1.0f / counter->SmoothedFrameTime())); // 10, or 11 just under
    EXPECT_EQ(label->Text(), "(1080 x 1920) FPS: " + std::to_string(rate));
}

TEST_F(FPSCounterTest, ShowsTheResolutionOfTheWorldsScreen) {
    Kiln::Screen landscape(1920, 1080);
    // The screen is swapped after the counter was built, so the text must use the world's current
    // screen and not a size kept from creation.
    flow.world.SetSystem<Kiln::Screen>(&landscape);
    flow.Step(0.1f);
    EXPECT_EQ(label->Text(), "(1920 x 1080) FPS: 100");
}

} // namespace
