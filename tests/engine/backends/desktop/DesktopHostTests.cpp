// The window's input, driven through the host's callbacks on the shared hidden window (32 x 32).
#include "../gl/RenderFixture.hpp"

#include "input/Input.hpp"

#include <gtest/gtest.h>

namespace {

// Every test here works on the one host shared by the test program, so state set on it outlasts a
// test, while the Input is new for each.
class DesktopHostTest : public testing::Test {
protected:
    void SetUp() override {
        if (!KilnTest::SharedGl::Get().host.IsOpen()) {
            GTEST_SKIP() << "no window (" << KilnTest::SharedGl::Get().error << ")";
        }
    }
    // GoogleTest calls TearDown even when SetUp has skipped the test, hence the check for an open
    // window. Touch emulation is switched off because the host is shared and a later test expects
    // a plain mouse.
    void TearDown() override {
        if (host().IsOpen()) {
            host().SetTouchEmulation(false);
        }
    }
    static Kiln::DesktopHost& host() { return KilnTest::SharedGl::Get().host; }
    Kiln::Input input;
};

TEST_F(DesktopHostTest, TheMouseDrivesThePointerInGamePixels) {
    const float scale = 1080.0f / 32; // the shorter side is 1080 game pixels
    ASSERT_EQ(host().WindowSize(), Kiln::Vec2(32, 32));
    EXPECT_EQ(host().GameScreen(), Kiln::Screen(1080, 1080));
    // The cursor is given in window pixels with y down from the top, the pointer in game pixels
    // with y up. At 33.75 game pixels to a window pixel, (16, 8) becomes (540, 810).
    host().OnCursor(16, 8);
    host().OnMouseButton(0, 1 /* press */);
    // Events reach the Input in PollEvents and are read as this frame's state after BeginFrame, so
    // the two are called in this order before each set of checks.
    host().PollEvents(input);
    input.BeginFrame();
    EXPECT_TRUE(input.GetPointerDown());
    EXPECT_EQ(input.PointerPosition(), Kiln::Vec2(16 * scale, (32 - 8) * scale)) << "y up from the bottom";
    host().OnCursor(20, 8);
    host().OnMouseButton(0, 0 /* release */);
    host().PollEvents(input);
    input.BeginFrame();
    // The axis is the movement since the last frame scaled by 0.1: 4 window pixels are 135 game
    // pixels, which gives 13.5.
    EXPECT_NEAR(input.GetAxis("Mouse X"), 4 * scale * 0.1f, 1e-3f);
    EXPECT_TRUE(input.GetPointerUp());
}

TEST_F(DesktopHostTest, WithTouchEmulationTheButtonIsFingerZero) {
    host().SetTouchEmulation(true);
    host().OnCursor(4, 4);
    host().OnCursor(5, 4); // no finger down: not a touch
    host().OnMouseButton(0, 1);
    // A move in the same frame as the press must neither add a second touch nor turn the phase
    // from Began into a later one.
    host().OnCursor(6, 4);
    host().PollEvents(input);
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    EXPECT_EQ(input.GetTouch(0).phase, Kiln::TouchPhase::Began);
    host().OnMouseButton(0, 0);
    host().PollEvents(input);
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, Kiln::TouchPhase::Ended);
}

TEST_F(DesktopHostTest, FocusMinimiseAndEscapeAreReportedForPausing) {
    host().OnFocus(false);
    EXPECT_FALSE(host().Focused());
    // Focus and the minimised state are put back after each check, so the shared host does not
    // stay paused for other tests.
    host().OnFocus(true);
    host().OnMinimise(true);
    EXPECT_TRUE(host().Minimised());
    host().OnMinimise(false);
    host().OnKey(256 /* Escape */, 1);
    EXPECT_TRUE(host().TakeEscape());
    EXPECT_FALSE(host().TakeEscape()) << "taken once";
    EXPECT_FALSE(host().TakeOverlayKey()) << "Escape is not the overlay key";
}

TEST_F(DesktopHostTest, TheOverlayKeyIsReportedOncePerPress) {
    host().OnKey(292 /* F3 */, 0 /* release */);
    EXPECT_FALSE(host().TakeOverlayKey()) << "a release is no press";
    host().OnKey(292, 1);
    // The repeat arrives before the press is taken, so a host that counted repeats would still
    // have one to report at the second TakeOverlayKey.
    host().OnKey(292, 2 /* repeat */);
    EXPECT_TRUE(host().TakeOverlayKey());
    EXPECT_FALSE(host().TakeOverlayKey()) << "taken once";
    EXPECT_FALSE(host().TakeEscape());
}

TEST_F(DesktopHostTest, TheReloadKeyIsReportedOncePerPressAndIsNoOtherKey) {
    host().OnKey(294 /* F5 */, 0 /* release */);
    EXPECT_FALSE(host().TakeReloadKey()) << "a release is no press";
    host().OnKey(294, 1);
    // The other two keys are asked while the F5 press is still waiting: they must not report it,
    // nor use it up before TakeReloadKey is called.
    EXPECT_FALSE(host().TakeOverlayKey());
    EXPECT_FALSE(host().TakeEscape());
    EXPECT_TRUE(host().TakeReloadKey());
    EXPECT_FALSE(host().TakeReloadKey()) << "taken once";
    host().OnKey(292 /* F3 */, 1);
    EXPECT_FALSE(host().TakeReloadKey()) << "F3 is the overlay key";
}

TEST_F(DesktopHostTest, FrameTimesComeFromTheWallClockAndAreClamped) {
    // The first call only sets the starting point, so its result is ignored; the second returns
    // the time between the two calls, held between 0 and LongestFrame.
    host().BeginFrame();
    const float dt = host().BeginFrame();
    EXPECT_GE(dt, 0);
    EXPECT_LE(dt, Kiln::DesktopHost::LongestFrame);
}

} // namespace
