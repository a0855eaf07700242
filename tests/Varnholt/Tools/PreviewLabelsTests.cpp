/*
 * Loads the fixture game without a window, makes its labels readable for a pitched preview camera
 * and compares each text with its state before. Texts under a canvas must be unchanged, the others
 * scaled and turned.
 */
#include "Varnholt/Play/GameEngine.hpp"
#include "Varnholt/Tools/FixtureContent.hpp"
#include "Varnholt/Tools/PreviewLabels.hpp"

#include "core/Log.hpp"
#include "render/SpriteRenderer.hpp"
#include "ui/Canvas.hpp"
#include "ui/TextLabel.hpp"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <map>

namespace Varnholt::Tools {
namespace {

// The walk starts at the object itself, so a canvas on it counts too, and ends at a root, whose
// parent is null.
bool UnderCanvas(const Kiln::SceneObject& object) {
    for (const Kiln::Transform* at = &object.Transform(); at; at = at->Parent()) {
        if (at->Object().GetComponent<Kiln::Canvas>()) {
            return true;
        }
    }
    return false;
}

// The level at its start: every world text and sprite (a gate's sign, a badge) grows by the scale and
// faces a camera pitched as asked; the HUD's texts under their canvas are left as they were.
TEST(PreviewLabels, WorldSignsGrowAndFaceTheCameraTheHudStaysAsItIs) {
    Kiln::Log::SetQuiet(true);
    Play::GameEngineSetup setup;
    setup.content = VarnholtToolsTests::FixtureContentFolder();
    Play::GameEngine game(std::move(setup));
    game.LoadGame();
    Kiln::Engine& engine = game.Engine();
    engine.Frame(Kiln::Engine::HeadlessFrameTime);
    std::vector<Kiln::TextLabel*> texts;
    for (Kiln::SceneObject* root : engine.World().Roots()) {
        root->GetComponentsInChildren(texts, true);
    }
    // The scales are noted first because MakeReadable changes the objects in place.
    std::map<const Kiln::TextLabel*, Kiln::Vec3> scales;
    for (const Kiln::TextLabel* text : texts) {
        scales[text] = text->Transform().LossyScale();
    }
    constexpr float Pitch = 62;
    PreviewLabels::MakeReadable(engine.World(), Pitch);
    int signs = 0;
    for (const Kiln::TextLabel* text : texts) {
        const Kiln::Vec3 scale = text->Transform().LossyScale();
        if (UnderCanvas(text->Object())) {
            EXPECT_EQ(scale, scales[text]) << text->Object().Name();
            continue;
        }
        ++signs;
        EXPECT_NEAR(scale.x, scales[text].x * PreviewLabels::Scale, 1e-4f) << text->Object().Name();
        const Kiln::Quat facing = glm::quat(glm::radians(Kiln::Vec3{Pitch, 0, 0}));
        // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1,
        // and the absolute value accepts both.
        EXPECT_NEAR(std::abs(glm::dot(text->Transform().Rotation(), facing)), 1, 1e-4f)
            << text->Object().Name();
    }
    // Without this the test would pass when no text lies outside a canvas and nothing was checked.
    EXPECT_GE(signs, 2) << "the fixture's gates have signs";
}

} // namespace
} // namespace Varnholt::Tools
