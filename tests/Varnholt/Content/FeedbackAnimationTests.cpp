// The shipped content's feedback clips, played on the running game: a taken gate flashes and then
// disappears, the runner's count badge pops at a count change. Frames of 1/60 s, as the game runs.
#include "Varnholt/Content/ContentTestEngine.hpp"

#include "Varnholt/Gameplay/Multiplier.hpp"
#include "Varnholt/Gameplay/Player.hpp"
#include "Varnholt/Manager/GameManager.hpp"
#include "Varnholt/Manager/UIManager.hpp"
#include "animation/Animator.hpp"
#include "physics/Collider.hpp"
#include "render/Renderer.hpp"
#include "ui/TextLabel.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using ContentTesting::ContentTestEngine;
using Varnholt::Gameplay::Multiplier;

Multiplier* FirstGate(Kiln::World& world) {
    std::vector<Multiplier*> gates;
    for (Kiln::SceneObject* root : world.Roots()) {
        root->GetComponentsInChildren(gates);
    }
    return gates.empty() ? nullptr : gates.front();
}

// The gate's panel that is shown (the good or the bad one).
Kiln::SceneObject* ShownPanel(Multiplier& gate) {
    for (Kiln::Transform* child : gate.Transform().Children()) {
        Kiln::SceneObject& object = child->Object();
        if ((object.Name() == "Good" || object.Name() == "Bad") && object.ActiveSelf()) {
            return &object;
        }
    }
    return nullptr;
}

TEST(FeedbackAnimation, ATakenGateFlashesThenDisappearsAndHolds) {
    ContentTestEngine game;
    game.LoadGame();
    game.engine.RunFrames(2);
    Multiplier* gate = FirstGate(game.engine.World());
    ASSERT_NE(gate, nullptr);
    Kiln::SceneObject* panel = ShownPanel(*gate);
    ASSERT_NE(panel, nullptr);
    Kiln::Renderer& renderer = *panel->GetComponent<Kiln::Renderer>();
    Kiln::TextLabel& sign = *gate->Object().GetComponentInChildren<Kiln::TextLabel>();
    const Kiln::Color restColor = renderer.GetMaterial().color;
    const Kiln::Vec3 restScale = panel->Transform().LocalScale();
    const Kiln::Color restSign = sign.Color();

    auto& runner = *Varnholt::Manager::GameManager::Instance()->player;
    gate->OnTriggerEntered(*runner.GetComponent<Kiln::Collider>()); // taken: "Disappear"
    ASSERT_EQ(gate->GetComponent<Kiln::Animator>()->TriggerCount("Disappear"), 1);
    struct Sample {
        int frame;
        bool brighter; // the flash: every colour channel above the rest
        bool fading;   // less opaque than at rest, and flatter
        bool signFading;
        bool shown;
    };
    const Sample samples[] = {
        {3, true, false, false, true},    // 0.05 s
        {12, true, true, false, true},    // 0.2 s
        {24, true, true, true, true},     // 0.4 s
        {31, false, false, false, false}, // past the end: gone
        {90, false, false, false, false}, // and it stays gone
    };
    int framesRun = 0;
    for (const Sample& s : samples) {
        SCOPED_TRACE(fmt::format("frame {}", s.frame));
        game.engine.RunFrames(s.frame - framesRun);
        framesRun = s.frame;
        const Kiln::Color color = renderer.GetMaterial().color;
        EXPECT_EQ(renderer.Enabled(), s.shown);
        EXPECT_EQ(sign.Enabled(), s.shown);
        if (s.brighter) {
            EXPECT_GT(color.r, restColor.r);
            EXPECT_GT(color.g, restColor.g);
            EXPECT_GT(color.b, restColor.b);
        }
        if (s.fading) {
            EXPECT_LT(color.a, restColor.a);
            EXPECT_LT(panel->Transform().LocalScale().y, restScale.y);
        }
        if (s.signFading) {
            EXPECT_LT(sign.Color().a, restSign.a);
        }
    }
    EXPECT_FALSE(gate->GetComponent<Kiln::Animator>()->IsPlaying());
}

TEST(FeedbackAnimation, TheCountBadgePopsAndSettlesBackAtACountChange) {
    ContentTestEngine game;
    game.LoadGame();
    game.engine.RunFrames(60); // the level start's own count has popped and settled
    auto& badge = *Varnholt::Manager::UIManager::Instance()->uiCount;
    const float rest = badge.Transform().LocalScale().x;
    ASSERT_GT(rest, 0.0f);

    badge.SetCount(badge.Count() + 3); // "Boing"
    std::vector<float> curve;
    for (int frame = 0; frame < 30; ++frame) {
        game.engine.RunFrames(1);
        curve.push_back(badge.Transform().LocalScale().x / rest);
    }
    const auto peak = std::max_element(curve.begin(), curve.end());
    const auto dip = std::min_element(peak, curve.end());
    EXPECT_GE(*peak, 1.3f) << "a pop grows clearly";
    EXPECT_LE(peak - curve.begin(), 5) << "and fast (within a tenth of a second)";
    EXPECT_LE(*dip, 0.95f) << "then overshoots below its size";
    EXPECT_EQ(curve.back(), 1.0f) << "and settles exactly at its size";
    EXPECT_EQ(badge.Transform().LocalScale().y, badge.Transform().LocalScale().x);
}

} // namespace
