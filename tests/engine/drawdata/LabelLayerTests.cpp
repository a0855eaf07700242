// World labels under the UI and out of each other's way, on a tiny world seen by a camera at the
// origin looking down +z: labels straight ahead land on the middle of the screen.
#include "drawdata/FrameGatherer.hpp"
#include "drawdata/LabelLayer.hpp"
#include "render/Camera.hpp"
#include "render/RenderSettings.hpp"
#include "render/SpriteRenderer.hpp"
#include "ui/Canvas.hpp"
#include "ui/Image.hpp"
#include "ui/RectTransform.hpp"
#include "ui/TextLabel.hpp"

#include <gtest/gtest.h>

namespace {

using Kiln::LabelLayer;
using Kiln::Rect;
using Kiln::Vec3;
using Kiln::WorldLabel;

class LabelLayerTest : public testing::Test {
protected:
    Kiln::SceneObject& Text(const char* name, Vec3 at, float size = 0.5f) {
        auto& object = world.CreateObject(name);
        object.Transform().SetPosition(at);
        auto& label = object.AddComponent<Kiln::TextLabel>();
        label.SetText("+3");
        label.SetFontSize(size);
        return object;
    }
    // A translucent panel over the screen between heights `bottom` and `top` (fractions of it).
    void Panel(float bottom, float top) {
        auto& canvas = world.CreateObject("canvas");
        canvas.AddComponent<Kiln::Canvas>();
        auto& panel = world.CreateObject("panel", &canvas.Transform());
        auto& rect = panel.AddComponent<Kiln::RectTransform>();
        rect.SetAnchorMin({0, bottom});
        rect.SetAnchorMax({1, top});
        rect.SetSizeDelta({0, 0});
        panel.AddComponent<Kiln::Image>().SetColor({0, 0, 0, 0.35f});
    }
    const Kiln::DrawList& Gather() { return gatherer.Gather(world, settings, {1080, 1920}); }
    const WorldLabel& LabelOf(const char* name) const {
        for (const WorldLabel& label : gatherer.List().worldLabels) {
            if (label.object->Name() == name) {
                return label;
            }
        }
        throw std::runtime_error(std::string("no label ") + name);
    }
    float AlphaOf(const WorldLabel& label) const {
        return gatherer.List().worldQuads[label.firstQuad].color.w;
    }

    Kiln::World world{1};
    Kiln::RenderSettings settings;
    Kiln::FrameGatherer gatherer;
    Kiln::Camera& camera = world.CreateObject("camera").AddComponent<Kiln::Camera>();
};

TEST(LabelLayerRules, ClearanceGrowsWithTheGapUpToTheMargin) {
    const Rect box{0, 0, 100, 50};
    struct Case {
        Rect other;
        float gap;
        float clearance;
    };
    const Case cases[] = {
        {{20, 10, 10, 10}, -20, 0},                        // inside
        {{100, 0, 50, 50}, 0, 0},                          // touching
        {{112, 0, 50, 50}, 12, 0.5f},                      // half the margin to the right
        {{0, 50 + LabelLayer::FadeMargin, 10, 10}, 24, 1}, // a margin above
        {{140, 80, 10, 10}, 40, 1},                        // far off a corner: the wider axis
        {{-30, -200, 10, 10}, 190, 1},                     // far below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gap);
        EXPECT_FLOAT_EQ(LabelLayer::Gap(box, c.other), c.gap);
        EXPECT_FLOAT_EQ(LabelLayer::Gap(c.other, box), c.gap);
        EXPECT_FLOAT_EQ(LabelLayer::Clearance(c.gap), c.clearance);
    }
}

TEST(LabelLayerRules, ALabelSlidesUpAsFarAsItOverlapsSideways) {
    const Rect nearer{0, 0, 100, 50};
    const float clear = 50 + LabelLayer::FadeMargin; // the label's bottom must end up here
    EXPECT_FLOAT_EQ(LabelLayer::LiftToClear({20, 10, 40, 30}, nearer), clear - 10);
    EXPECT_FLOAT_EQ(LabelLayer::LiftToClear({112, 10, 40, 30}, nearer), (clear - 10) * 0.5f);
    EXPECT_FLOAT_EQ(LabelLayer::LiftToClear({130, 10, 40, 30}, nearer), 0);
    EXPECT_FLOAT_EQ(LabelLayer::LiftToClear({20, clear, 40, 30}, nearer), 0) << "already clear above";
    // Coming up from below: nothing a margin under it, a share on the way, all of it when centred.
    EXPECT_FLOAT_EQ(LabelLayer::LiftToClear({20, -54, 40, 30}, nearer), 0);
    const float centred = 25 + 15 + LabelLayer::FadeMargin; // rise from the start to centres level
    EXPECT_FLOAT_EQ(LabelLayer::LiftToClear({20, -40, 40, 30}, nearer), (clear + 40) * (14 / centred));
    EXPECT_FLOAT_EQ(LabelLayer::LiftToClear({20, 10, 40, 30}, nearer), clear - 10);
}

TEST_F(LabelLayerTest, ALabelUnderTheUiIsHiddenAndOneClearOfItIsWhole) {
    Panel(0.5f, 1);             // the upper half
    Text("under", {0, 1, 10});  // above the middle: under the panel
    Text("clear", {0, -4, 10}); // well below the middle
    Gather();
    EXPECT_EQ(LabelOf("under").opacity, 0);
    EXPECT_EQ(AlphaOf(LabelOf("under")), 0);
    EXPECT_EQ(LabelOf("clear").opacity, 1);
    EXPECT_EQ(AlphaOf(LabelOf("clear")), 1);
    ASSERT_EQ(gatherer.List().uiRects.size(), 1u);
    EXPECT_EQ(gatherer.List().uiRects[0].screen, (Rect{0, 960, 1080, 960}));
}

TEST_F(LabelLayerTest, AFartherLabelMovesUpAboveANearerOneAndStaysWhole) {
    Text("near", {0, 0, 10});
    Text("far", {0, 0, 20});
    const auto& quads = Gather().worldQuads;
    const WorldLabel& nearLabel = LabelOf("near");
    const WorldLabel& farLabel = LabelOf("far");
    EXPECT_EQ(nearLabel.lift, 0);
    EXPECT_GT(farLabel.lift, 0);
    EXPECT_NEAR(farLabel.screen.y, nearLabel.screen.Max().y + LabelLayer::FadeMargin, 1);
    EXPECT_FLOAT_EQ(farLabel.opacity, 1);
    // The two texts are alike: the farther one's glyphs moved up in the world, along the camera's up.
    EXPECT_GT(quads[farLabel.firstQuad].center.y, quads[nearLabel.firstQuad].center.y + 0.1f);
    EXPECT_FLOAT_EQ(quads[farLabel.firstQuad].center.z, quads[nearLabel.firstQuad].center.z + 10);
}

TEST_F(LabelLayerTest, LabelsOfOneDepthMoveUpTogetherAndDoNotYieldToEachOther) {
    Text("badge", {-1, 0, 10});
    Text("left", {-2, 0, 20});      // behind the badge
    Text("right", {2, 0, 20});      // of the same row, clear of the badge
    Text("beside", {-2.3f, 0, 20}); // overlaps "left" at the same depth
    Gather();
    EXPECT_GT(LabelOf("left").lift, 0);
    EXPECT_FLOAT_EQ(LabelOf("right").lift, LabelOf("left").lift);
    EXPECT_FLOAT_EQ(LabelOf("beside").opacity, 1);
    EXPECT_FLOAT_EQ(LabelOf("left").opacity, 1);
}

TEST_F(LabelLayerTest, AFartherLabelThatCannotClearANearerOneWithinTheMostLiftFadesOut) {
    Text("near", {0, 0, 10}, 6); // tall: clearing it takes more than MaxLift
    Text("far", {0, 0, 20});
    Gather();
    EXPECT_FLOAT_EQ(LabelOf("far").lift, LabelLayer::MaxLift);
    EXPECT_EQ(LabelOf("far").opacity, 0);
    EXPECT_EQ(LabelOf("near").opacity, 1);
}

TEST_F(LabelLayerTest, ATextOnItsBadgeIsOneLabelWithIt) {
    auto& badge = world.CreateObject("badge");
    badge.Transform().SetPosition({0, 0, 10});
    badge.AddComponent<Kiln::SpriteRenderer>().SetSprite("badge");
    auto& count = world.CreateObject("count", &badge.Transform());
    count.AddComponent<Kiln::TextLabel>().SetText("12");
    Text("sign", {3, 0, 10});
    const auto& labels = Gather().worldLabels;
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].object, &badge);
    EXPECT_EQ(labels[0].firstQuad, 0u);
    EXPECT_EQ(labels[0].endQuad, 3u); // the sprite and two glyphs
    EXPECT_EQ(labels[1].object->Name(), "sign");
}

TEST_F(LabelLayerTest, ALabelBehindTheCameraNeitherYieldsNorMakesOthersYield) {
    Text("behind", {0, 0, -5}, 40);
    Text("ahead", {0, 0, 10});
    Gather();
    EXPECT_FALSE(LabelOf("behind").onScreen);
    EXPECT_EQ(LabelOf("ahead").lift, 0);
    EXPECT_EQ(LabelOf("ahead").opacity, 1);
}

TEST_F(LabelLayerTest, AFrameWithoutACameraLeavesTheLabelsAlone) {
    Text("sign", {0, 0, 10});
    camera.SetEnabled(false);
    Gather();
    EXPECT_FALSE(LabelOf("sign").onScreen);
    EXPECT_EQ(AlphaOf(LabelOf("sign")), 1);
}

} // namespace
