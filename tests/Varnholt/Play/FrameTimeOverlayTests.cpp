// The frame-time overlay over an engine's frames: what it shows, where, shown or hidden, and back after
// a scene load has cleared the world.
#include "Varnholt/Play/FrameTimeOverlay.hpp"

#include "runtime/Engine.hpp"
#include "ui/Canvas.hpp"
#include "ui/RectTransform.hpp"
#include "ui/UISystem.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Varnholt::Play {
namespace {

// Drives a real engine and the overlay together and reads the result back through the overlay's
// text and the world's objects. The frame helper updates the overlay, then runs one engine frame,
// and the tests look objects up by name, so a null result means the overlay has nothing in the
// world. The engine is declared before the overlay because the overlay is built from the engine's
// world, and members are destroyed in reverse order. Each test gets a fresh pair, shown from the
// start.
class FrameTimeOverlayTest : public testing::Test {
protected:
    void Frames(int count, float seconds) {
        for (int i = 0; i < count; ++i) {
            overlay.Update();
            engine.Frame(seconds);
        }
    }
    const Kiln::SceneObject* Root() { return engine.World().FindByName("Frame Time Overlay"); }

    Kiln::Engine engine;
    FrameTimeOverlay overlay{engine.World(), true};
};

// The counter rounds its rate up, and its smoothed time nears the real one from below: 60 Hz may
// read 61.
TEST_F(FrameTimeOverlayTest, ShowsTheSmoothedFrameTimeInMillisecondsAndTheRate) {
    // The expected texts are the frame times rounded to one decimal: 1/60 s is 16.67 ms and reads
    // 16.7, 1/30 s is 33.33 ms and reads 33.3.
    const struct {
        float seconds;
        const char* milliseconds;
        std::vector<std::string> rates;
    } cases[] = {{1.0f / 60, "16.7 ms", {"60", "61"}}, {1.0f / 30, "33.3 ms", {"30", "31"}}};
    // Both cases share one overlay, so the second starts from the smoothed 16.7 ms of the first
    // and has to climb to 33.3.
    for (const auto& c : cases) {
        Frames(200, c.seconds); // long enough for the smoothing to settle
        const std::string text = overlay.Text();
        const std::string rateLine = "\n(1080 x 1920) FPS: ";
        ASSERT_EQ(text.substr(0, text.find('\n')), c.milliseconds);
        // This has to stop the test on a miss: npos plus the 20 characters of rateLine wraps round
        // to 19, and the next line would cut the rate out of the wrong place.
        ASSERT_NE(text.find(rateLine), std::string::npos) << text;
        const std::string rate = text.substr(text.find(rateLine) + rateLine.size());
        EXPECT_TRUE(rate == c.rates[0] || rate == c.rates[1]) << text;
    }
}

TEST_F(FrameTimeOverlayTest, SitsInTheBottomLeftCornerAboveTheGamesCanvases) {
    Frames(2, 1.0f / 60);
    const Kiln::SceneObject* root = Root();
    ASSERT_NE(root, nullptr);
    EXPECT_GT(root->GetComponent<Kiln::Canvas>()->SortingOrder(), 0);
    const auto* first = engine.World().FindByName("Frame Time")->GetComponent<Kiln::RectTransform>();
    const auto* second = engine.World().FindByName("Frame Rate")->GetComponent<Kiln::RectTransform>();
    const Kiln::Rect upper = first->ScreenRect();
    const Kiln::Rect lower = second->ScreenRect();
    EXPECT_GT(lower.Min().x, 0);
    EXPECT_LT(lower.Min().x, 100);
    EXPECT_GT(lower.Min().y, 0);
    EXPECT_LT(lower.Min().y, 100);
    // Screen y grows upwards here: the lower line's top edge is its Max, and the upper line starts
    // there, within half a pixel.
    EXPECT_NEAR(upper.Min().y, lower.Max().y, 0.5f) << "the frame time above the rate";
}

TEST_F(FrameTimeOverlayTest, PressesOnItGoThroughToTheGame) {
    Frames(2, 1.0f / 60);
    // The ray goes through the middle of the rate's own rectangle, so an empty hit list cannot
    // come from missing the overlay.
    const Kiln::Rect panel =
        engine.World().FindByName("Frame Rate")->GetComponent<Kiln::RectTransform>()->ScreenRect();
    std::vector<Kiln::UIRaycastHit> hits;
    engine.UI().Raycast(panel.Center(), hits);
    EXPECT_TRUE(hits.empty()) << "the overlay catches nothing";
}

TEST_F(FrameTimeOverlayTest, HiddenItsObjectsAreInactiveAndTheToggleBringsItBack) {
    Frames(2, 1.0f / 60);
    const Kiln::SceneObject* root = Root();
    ASSERT_NE(root, nullptr);
    overlay.Toggle();
    EXPECT_FALSE(overlay.Shown());
    // Hiding takes effect within Toggle, with no frame in between, and only deactivates the
    // objects, so root can still be read here and compared below.
    EXPECT_FALSE(root->ActiveSelf());
    EXPECT_EQ(overlay.Text(), "");
    overlay.Toggle();
    Frames(1, 1.0f / 60);
    EXPECT_TRUE(root->ActiveSelf());
    EXPECT_EQ(Root(), root) << "the same objects, not a second overlay";
    EXPECT_NE(overlay.Text().find(" ms\n"), std::string::npos);
}

TEST_F(FrameTimeOverlayTest, ASceneLoadTakesItAwayAndTheNextUpdatePutsItBack) {
    Frames(2, 1.0f / 60);
    // The overlay lives outside the world and survives this, while its objects do not. Root is
    // looked up again afterwards because a pointer kept from before would dangle.
    engine.World().Clear();
    EXPECT_EQ(Root(), nullptr);
    Frames(3, 1.0f / 60);
    ASSERT_NE(Root(), nullptr);
    EXPECT_NE(overlay.Text().find("FPS: "), std::string::npos);
}

TEST(FrameTimeOverlay, StartedHiddenItBuildsNothing) {
    // An engine of its own, as the fixture's overlay starts shown.
    Kiln::Engine engine;
    FrameTimeOverlay overlay(engine.World(), false);
    overlay.Update();
    engine.Frame(1.0f / 60);
    EXPECT_EQ(engine.World().FindByName("Frame Time Overlay"), nullptr);
    EXPECT_EQ(overlay.Text(), "");
}

} // namespace
} // namespace Varnholt::Play
