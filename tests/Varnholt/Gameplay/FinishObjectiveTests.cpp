/*
 * Runs a finish objective in a simulated world and checks when it eats the object, ends the level
 * and stores the coins. The fixture puts a coin bar into the world, and Build adds the finish and
 * runs one frame; it has to come before Run or Enter, which use the pointer it sets. Run then
 * steps frame by frame, turns each drop in the part and tooth counts into a time, and hands the
 * Timeline to the checks. The other tests step the world themselves to look at one moment.
 */
#include "ObjectiveTestWorld.hpp"

#include "Driftmark/Gameplay/ObjectPooler.hpp"
#include "Varnholt/Gameplay/FinishObjective.hpp"
#include "Varnholt/UI/UIValue.hpp"

#include <gtest/gtest.h>

using ObjectiveTesting::ObjectiveTestWorld;
using Varnholt::Gameplay::FinishObjective;
using Varnholt::Gameplay::FracturedObject;

namespace {

constexpr float EatingTime = 2.0f;
constexpr double Frame = 1.0 / 60.0;
constexpr int CoinTotal = 17;
const std::vector<Kiln::Vec3> FiveParts{{-2, 0, 0}, {-1, 0, 0}, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}};

// When things happened, in seconds after the takeover.
struct Timeline {
    std::vector<double> partsGone;
    std::vector<double> teethSpent;
    // Stays at -1 when the event is not seen before the time limit, so a check against a real time
    // fails.
    double completed = -1;
    double levelCompleted = -1;
};

class FinishObjectiveTest : public ::testing::Test {
protected:
    FinishObjectiveTest() {
        Kiln::SceneObject& coins = runner.world.CreateObject("Coin Bar");
        coinBar = &coins.AddComponent<Varnholt::UI::UIValue>();
        coinBar->SetValue(CoinTotal);
        runner.uiManager->uiCoinBar = coinBar;
    }

    FinishObjective& Build(int teeth) {
        // The teeth are in place before the objective exists, and the one step below gives it its
        // first frame before a test enters it.
        runner.player->SetToothCount(teeth);
        finish = &runner.AddObjective<FinishObjective>(
            {0, 0, 40}, FiveParts, EatingTime, {},
            [this](Kiln::SceneObject& root) { animator = &root.AddComponent<Kiln::Animator>(); });
        runner.Step();
        return *finish;
    }

    bool LevelCompleted() const { return runner.log.Contains("Level completed!", Kiln::LogLevel::Info); }

    // Takes the player over and runs until the level is completed (or `seconds` have passed).
    Timeline Run(double seconds = 8) {
        Timeline timeline;
        const double start = runner.world.Time().time;
        runner.Enter(*finish);
        // Both counts are taken after the takeover, so what is recorded is what the finish itself
        // uses up.
        std::size_t parts = finish->BrokenObject()->Parts().size();
        int teeth = runner.Stack().Count();
        while (!LevelCompleted() && runner.world.Time().time - start < seconds) {
            runner.Step();
            const double now = runner.world.Time().time - start;
            // Two parts lost in one frame give two entries with the same time, so the list's size
            // always equals the number of parts lost.
            for (std::size_t left = finish->BrokenObject()->Parts().size(); parts > left; --parts) {
                timeline.partsGone.push_back(now);
            }
            for (int left = runner.Stack().Count(); teeth > left; --teeth) {
                timeline.teethSpent.push_back(now);
            }
            if (timeline.completed < 0 && finish->IsCompleted()) {
                timeline.completed = now;
            }
        }
        if (LevelCompleted()) {
            timeline.levelCompleted = runner.world.Time().time - start;
        }
        return timeline;
    }

    // An event is seen only after a step, so it may be up to two frames late but not early beyond
    // rounding: 1.4 accepts about 1.4 to 1.433.
    static void ExpectAt(const std::vector<double>& actual, const std::vector<double>& expected) {
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_GE(actual[i], expected[i] - 1e-6) << "event " << i;
            EXPECT_LE(actual[i], expected[i] + 2 * Frame) << "event " << i;
        }
    }

    ObjectiveTestWorld runner;
    Varnholt::UI::UIValue* coinBar = nullptr;
    Kiln::Animator* animator = nullptr;
    FinishObjective* finish = nullptr;
};

TEST_F(FinishObjectiveTest, TenTeethEatFivePartsOnTheirSchedule) {
    Build(10);
    const Timeline timeline = Run();
    // The first part goes 1 s after the takeover and the rest follow every 2 / 5 = 0.4 s, so the
    // fifth goes at 1 + 4 * 0.4 = 2.6.
    ExpectAt(timeline.partsGone, {1.0, 1.4, 1.8, 2.2, 2.6});
    // Ten teeth share the same 2 s, one each 0.2 s, so the tenth is spent at 1 + 9 * 0.2 = 2.8.
    ExpectAt(timeline.teethSpent, {1.0, 1.2, 1.4, 1.6, 1.8, 2.0, 2.2, 2.4, 2.6, 2.8});
    // Completion comes when the whole eating time is over, 1 + 2 = 3 s, not with the last part;
    // the level follows 2 s later.
    EXPECT_NEAR(timeline.completed, 3.0, 2 * Frame);
    EXPECT_NEAR(timeline.levelCompleted, 5.0, 3 * Frame);
    EXPECT_EQ(runner.store.GetInt("coin", -1), CoinTotal);
}

TEST_F(FinishObjectiveTest, TheTakeoverStopsTheRunnerAndTurnsTheCameraToTheObject) {
    Build(4);
    runner.Enter(*finish);
    EXPECT_FALSE(animator->Enabled());
    EXPECT_TRUE(runner.player->OnObjective());
    EXPECT_FALSE(runner.movement->IsMoving());
    EXPECT_FALSE(runner.movement->IsControlEnabled());
    auto* rig = Quillbeam::Gameplay::Camera::CameraScript::Instance();
    EXPECT_EQ(rig->Target(), &finish->BrokenObject()->Transform());
    EXPECT_EQ(rig->CameraState(), runner.Data().cameraStates.at("Finish"));
    // None of the teeth is spent yet at the takeover, so the counter still equals the whole stack.
    EXPECT_EQ(finish->RemainingDestroyTooth(), 4);
}

TEST_F(FinishObjectiveTest, TheCoinTotalIsStoredOnlyWhenTheLevelIsCompleted) {
    Build(3);
    runner.Enter(*finish);
    runner.StepUntil([this] { return finish->IsCompleted(); }, 5);
    // Changing the bar between the two completions shows which moment is stored: a total read
    // early would give 17 instead of 21.
    coinBar->SetValue(CoinTotal + 4); // coins still arriving while the finish closes
    EXPECT_FALSE(runner.store.HasKey("coin"));
    runner.StepUntil([this] { return LevelCompleted(); }, 5);
    EXPECT_EQ(runner.store.GetInt("coin", -1), CoinTotal + 4);
    EXPECT_FALSE(runner.movement->IsMoving()); // the finish never lets the runner go
}

TEST_F(FinishObjectiveTest, AnEmptyStackStillEatsTheObjectAndCompletesTheLevel) {
    Build(0);
    const Timeline timeline = Run();
    // The parts keep the schedule of the ten-tooth run, so their timing does not depend on having
    // teeth.
    ExpectAt(timeline.partsGone, {1.0, 1.4, 1.8, 2.2, 2.6});
    EXPECT_NEAR(timeline.completed, 3.0, 2 * Frame);
    EXPECT_NEAR(timeline.levelCompleted, 5.0, 3 * Frame);
    EXPECT_EQ(runner.store.GetInt("coin", -1), CoinTotal);
}

TEST_F(FinishObjectiveTest, ConfettiKeepsBurstingAroundTheEatenObject) {
    Kiln::SceneObject& confetti = runner.world.CreateTemplate("Confetti");
    auto& pooler = runner.world.CreateObject("Pooler").AddComponent<Driftmark::Gameplay::ObjectPooler>();
    // Forty copies are more than the 21 bursts allowed below, so the pool's size does not cap the
    // count.
    pooler.pools.push_back({"Confetti", &confetti, 40});
    Build(2);
    Run();
    ASSERT_TRUE(LevelCompleted());

    auto bursts = [&] {
        std::vector<Kiln::SceneObject*> active;
        for (Kiln::Transform* child : pooler.Transform().Children()) {
            if (child->Object().ActiveSelf()) {
                active.push_back(&child->Object());
            }
        }
        return active;
    };
    EXPECT_EQ(bursts().size(), 1u); // the first at once
    // The condition is never true, so this runs the full 10 s: gaps of 1.5 s fit 6 times, gaps of
    // 0.5 s fit 20 times, plus the first burst.
    runner.StepUntil([] { return false; }, 10);
    const std::vector<Kiln::SceneObject*> shown = bursts();
    EXPECT_GE(shown.size(), 1u + 6u);  // at most 1.5 s apart
    EXPECT_LE(shown.size(), 1u + 20u); // at least 0.5 s apart
    const Kiln::Vec3 center = finish->BrokenObject()->Transform().Position();
    for (const Kiln::SceneObject* burst : shown) {
        EXPECT_LE(glm::distance(burst->Transform().Position(), center),
                  FinishObjective::ConfettiRadius + 1e-4f);
        EXPECT_EQ(burst->Transform().Rotation(), Kiln::QuatIdentity);
    }
}

} // namespace
