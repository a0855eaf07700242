/*
 * Drives the player through whole engine frames in a small world and checks how it sets itself up,
 * how it answers gates and what it shows on screen. Each test builds its own RunnerTestWorld, so
 * no teeth or lockout carry over from one test to the next. Time passes only through Step and
 * Steps, with frames of 1/60 s, which is why the time limits appear as frame counts. The stack
 * starts empty because no level is running, so a test that needs teeth sets them itself.
 */
#include "RunnerTestWorld.hpp"

#include "Varnholt/Gameplay/Multiplier.hpp"
#include "Varnholt/Model/MultiplierStackSlot.hpp"

#include <gtest/gtest.h>

using RunnerTesting::RunnerTestWorld;

namespace {

// A gate to ask with; the player does not look at it.
Varnholt::Gameplay::Multiplier& AnyGate(RunnerTestWorld& runner) {
    return runner.world.CreateObject("Gate").AddComponent<Varnholt::Gameplay::Multiplier>();
}

} // namespace

TEST(PlayerCreation, BuildsItsStackAndFindsItsMovement) {
    RunnerTestWorld runner;
    Varnholt::Gameplay::Player& player = *runner.player;
    ASSERT_NE(player.multiplierStack, nullptr);
    EXPECT_EQ(player.multiplierStack->SlotCount(), 20);
    EXPECT_EQ(player.multiplierStack->Count(), 0);
    EXPECT_EQ(player.playerMovement.Get(), runner.movement);
    EXPECT_EQ(player.uiCountOffset, Kiln::Vec3(0, 2.5f, 0));
    EXPECT_EQ(runner.world.FindByName("Teeth Stack"), player.multiplierStack->TeethStackObject());
}

TEST(PlayerCreation, ItsStackHoldsMaxToothCountTeeth) {
    RunnerTestWorld runner;
    Varnholt::Gameplay::MultiplierStack& stack = *runner.player->multiplierStack;
    // Places are summed over all the layers, so the check holds however the teeth are divided
    // between them.
    std::size_t places = 0;
    for (int i = 0; i < stack.SlotCount(); ++i) {
        places += stack.Slot(i)->positions.size();
    }
    EXPECT_EQ(places, static_cast<std::size_t>(Varnholt::Gameplay::Player::MaxToothCount));
}

TEST(PlayerLockout, GrantsOneRequestPerQuarterSecond) {
    RunnerTestWorld runner;
    Varnholt::Gameplay::Player& player = *runner.player;
    Varnholt::Gameplay::Multiplier& gate = AnyGate(runner);

    EXPECT_TRUE(player.OnTriggerMultiplier(gate));
    EXPECT_TRUE(player.IsTriggered());
    EXPECT_TRUE(player.IsScheduled("UntriggerPlayer"));
    runner.Steps(6); // 0.1 s
    EXPECT_FALSE(player.OnTriggerMultiplier(gate));
    // 6 + 9 = 15 frames, which is exactly the quarter second, and the flag is already down.
    runner.Steps(9); // 0.25 s
    EXPECT_FALSE(player.IsTriggered());
    runner.Steps(3); // 0.3 s
    EXPECT_TRUE(player.OnTriggerMultiplier(gate));
}

TEST(PlayerLockout, ARefusedRequestDoesNotExtendIt) {
    RunnerTestWorld runner;
    Varnholt::Gameplay::Player& player = *runner.player;
    EXPECT_TRUE(player.OnTriggerMultiplier(AnyGate(runner)));
    runner.Steps(10);
    // Asked 10 frames in, about 0.167 s. If a refusal restarted the quarter second, the lockout
    // would last until frame 25 and still be on at frame 16, where it is checked.
    EXPECT_FALSE(player.OnTriggerMultiplier(AnyGate(runner)));
    runner.Steps(6); // 0.267 s after the grant
    EXPECT_FALSE(player.IsTriggered());
}

TEST(PlayerBadge, ShowsTheToothCountAfterEveryChange) {
    RunnerTestWorld runner;
    Varnholt::Gameplay::Player& player = *runner.player;
    player.SetToothCount(12);
    EXPECT_EQ(player.ToothCount(), 12);
    EXPECT_EQ(runner.badge->Count(), 12);
    // Goes through the stack and not through the player, so the badge must also follow a change
    // that SetToothCount did not make.
    player.multiplierStack->Remove();
    EXPECT_EQ(runner.badge->Count(), 11);
    player.SetToothCount(3);
    EXPECT_EQ(runner.badge->Count(), 3);
}

TEST(PlayerBadge, FollowsTheRunnerOnScreenAndTheProgressIsShown) {
    RunnerTestWorld runner;
    runner.player->Transform().SetPosition({1.5f, 0, 4});
    // A value planted to be overwritten: the bar keeps 0.7 unless the frame writes the game
    // manager's progress into it.
    runner.progressBar->SetProgress(0.7f);
    runner.Step();
    // The player stands at (1.5, 0, 4) and uiCountOffset adds 2.5 in height, so this is the world
    // point the badge has to cover.
    const Kiln::Vec3 expected = runner.camera->WorldToScreenPoint(Kiln::Vec3(1.5f, 2.5f, 4));
    const Kiln::Vec3 shown = runner.badge->Transform().Position();
    EXPECT_NEAR(shown.x, expected.x, 1e-3f);
    EXPECT_NEAR(shown.y, expected.y, 1e-3f);
    EXPECT_NEAR(shown.z, expected.z, 1e-3f);
    EXPECT_FLOAT_EQ(runner.progressBar->Progress(), runner.gameManager->GameProgress());
}

TEST(PlayerObjective, HidesTheBadgeAndStopsTheLayersFollowing) {
    RunnerTestWorld runner;
    Varnholt::Gameplay::Player& player = *runner.player;
    player.SetOnObjective(true);
    EXPECT_TRUE(player.OnObjective());
    EXPECT_FALSE(runner.badge->Object().ActiveSelf());
    // The player moves while the objective is on. Layer 0 must stay at the origin, and then catch
    // up in one frame once the objective is over, with no further move of the player.
    player.Transform().SetPosition({0, 0, 5});
    runner.Step();
    EXPECT_EQ(player.multiplierStack->Slot(0)->Transform().Position(), Kiln::VecZero);

    player.SetOnObjective(false);
    EXPECT_TRUE(runner.badge->Object().ActiveSelf());
    runner.Step();
    EXPECT_EQ(player.multiplierStack->Slot(0)->Transform().Position(), Kiln::Vec3(0, 0, 5));
}
