/*
 * Drives an objective's part and tooth steps by hand and checks how the player's teeth are shared
 * out over the parts, re-aimed and spent. The probe objective's own routine does nothing, so its
 * progress comes from the calls a test makes. A typical run goes Build, Enter to engage the teeth,
 * Land to let them arrive, then DestroyPart or DestroyTooth. The objective's lists change at once,
 * while destroyed objects leave the world with the next frame, so tests step before they look for
 * them.
 */
#include "ObjectiveTestWorld.hpp"

#include <gtest/gtest.h>

#include <algorithm>

using ObjectiveTesting::ChildParts;
using ObjectiveTesting::ObjectiveTestWorld;
using ObjectiveTesting::ProbeObjective;
using Varnholt::Gameplay::Objective;
using Varnholt::Gameplay::Teeth;

namespace {

// A probe objective at z = 20 in front of a player carrying `teeth` teeth; the first frame has run.
class ObjectiveTest : public ::testing::Test {
protected:
    // Has to run before Parts() or Enter, because the objective pointer is null until then. The
    // world owns the objective, so the pointer is good only while the runner lives.
    ProbeObjective& Build(int teeth, const std::vector<Kiln::Vec3>& parts) {
        runner.player->SetToothCount(teeth);
        objective = &runner.AddObjective<ProbeObjective>({0, 0, 20}, parts);
        runner.Step();
        return *objective;
    }
    std::vector<Kiln::SceneObject*> Parts() const { return ChildParts(*objective->BrokenObject()); }
    // Lets every flight land.
    void Land() { runner.Steps(static_cast<int>(ObjectiveTesting::Delay * 60) + 2); }

    ObjectiveTestWorld runner;
    ProbeObjective* objective = nullptr;
};

// Teeth are dealt out round robin in stack order: tooth i goes to part i mod 3, so the last tooth
// (index 6) is back at part 0. Right after the entry they are still in flight, hence not ready.
TEST_F(ObjectiveTest, SevenTeethOnThreePartsWrapAround) {
    Build(7, {{-2, 0, 0}, {0, 0, 0}, {2, 0, 0}});
    const std::vector<Teeth*> teeth = runner.StackTeeth();
    const std::vector<Kiln::SceneObject*> parts = Parts();
    runner.Enter(*objective);

    ASSERT_EQ(objective->TeethList().size(), 7u);
    const int expectedPart[7] = {0, 1, 2, 0, 1, 2, 0};
    for (std::size_t i = 0; i < teeth.size(); ++i) {
        EXPECT_EQ(objective->TeethList()[i].Get(), teeth[i]) << "tooth " << i;
        EXPECT_EQ(teeth[i]->TargetPart(), parts[static_cast<std::size_t>(expectedPart[i])]) << "tooth " << i;
        EXPECT_FALSE(teeth[i]->IsReady());
    }
    EXPECT_EQ(objective->enterCalls, 1);
    EXPECT_TRUE(objective->IsTriggered());
}

TEST_F(ObjectiveTest, ARemovedPartSendsItsToothToTheNearestRemainingPart) {
    // Two teeth on five parts: the ones numbered 2, 3 and 4 start without a tooth. Part 3 is nearest to where
    // tooth 0 bites part 0, ahead of part 1 (now first in line) and part 2.
    Build(2, {{-4, 0, 0}, {4, 0, 0}, {0, 0, 4}, {-3, 0, -1}, {2, 0, -4}});
    const std::vector<Teeth*> teeth = runner.StackTeeth();
    const std::vector<Kiln::SceneObject*> parts = Parts();
    runner.Enter(*objective);
    EXPECT_EQ(teeth[0]->TargetPart(), parts[0]);
    EXPECT_EQ(teeth[1]->TargetPart(), parts[1]);
    Land();

    // Removes the first part in line, part 0. Measured from its place, part 3 is about 1.4 units
    // away, part 2 about 5.7, part 4 about 7.2 and part 1 is 8, so the tooth standing one unit off
    // the part cannot change the winner.
    objective->DestroyPart();
    EXPECT_EQ(teeth[0]->TargetPart(), parts[3]);
    EXPECT_TRUE(teeth[0]->IsReady());
    EXPECT_EQ(teeth[1]->TargetPart(), parts[1]);
    EXPECT_EQ(objective->BrokenObject()->Parts().size(), 4u);
    runner.Step();
    EXPECT_EQ(runner.world.FindByName("Part 0"), nullptr);
    EXPECT_FALSE(objective->IsCompleted());

    // It closes in on the new part without a new flight.
    runner.Steps(120);
    const Kiln::Vec3 part = parts[3]->Transform().Position();
    // The resting place lies one unit (half the bite offset of 2) beyond the part, on the line
    // from the object's centre through it.
    const Kiln::Vec3 outward = glm::normalize(part - objective->BrokenObject()->Center());
    const Kiln::Vec3 bitingPlace = part + outward * (ObjectiveTesting::BiteOffset * 0.5f);
    EXPECT_LT(glm::distance(teeth[0]->Transform().Position(), bitingPlace), 1e-3f);
}

TEST_F(ObjectiveTest, AmongEquallyNearPartsTheEarlierOneIsChosen) {
    // After part 0 goes, the far part comes first, then two parts three units either side of the tooth.
    Build(1, {{0, 0, 5}, {10, 0, 0}, {3, 0, 0}, {-3, 0, 0}});
    Teeth* tooth = runner.StackTeeth()[0];
    const std::vector<Kiln::SceneObject*> parts = Parts();
    runner.Enter(*objective);
    Land();
    // Moved after landing and with no frame before the removal, so nothing shifts the tooth again.
    // It stands on the objective's origin, with part 1 at 10 units and parts 2 and 3 at 3 each;
    // part 2 wins because a later part must be strictly nearer to replace it.
    tooth->Transform().SetPosition({0, 0, 20});

    objective->DestroyPart();
    EXPECT_EQ(tooth->TargetPart(), parts[2]);
}

TEST_F(ObjectiveTest, TheLastPartIsRemovedWithoutReaimingAndTheNextStepCompletes) {
    Build(2, {{0, 0, 0}});
    const std::vector<Teeth*> teeth = runner.StackTeeth();
    runner.Enter(*objective);
    Land();

    objective->DestroyPart();
    EXPECT_TRUE(objective->BrokenObject()->Parts().empty());
    EXPECT_FALSE(objective->IsCompleted());
    runner.Step();
    EXPECT_EQ(runner.world.FindByName("Part 0"), nullptr);
    for (Teeth* tooth : teeth) {
        EXPECT_EQ(tooth->TargetPart(), nullptr); // their part is gone: they stand still
    }
    // Completion takes a call of its own: the one that removes the last part leaves the objective
    // open, and the next finds the list empty and completes it.
    objective->DestroyPart();
    EXPECT_TRUE(objective->IsCompleted());
}

TEST_F(ObjectiveTest, SpendingAToothTakesItFromTheStackAndBurstsIt) {
    Build(3, {{-1, 0, 0}, {1, 0, 0}});
    runner.Enter(*objective);
    Land();
    Kiln::SceneObject* spentObject = runner.Stack().Objects().front(); // the only layer, newest first
    // Tracks the object's life, which a raw pointer cannot: it turns false once the tooth is
    // destroyed. The position is copied below because it is needed after that.
    const Kiln::ObjectRef spent{spentObject};
    const Kiln::Vec3 where = spentObject->Transform().Position();
    objective->SetRemaining(5);

    objective->DestroyTooth();
    EXPECT_EQ(runner.Stack().Count(), 2);
    ASSERT_EQ(objective->TeethList().size(), 2u);
    for (const auto& engaged : objective->TeethList()) {
        EXPECT_NE(&engaged->Object(), spentObject);
    }
    EXPECT_EQ(objective->toothCalls, 1);
    EXPECT_EQ(objective->RemainingDestroyTooth(), 5); // lowering it is the subclass's business
    runner.Step();
    EXPECT_FALSE(spent); // destroyed
    // The burst's pieces fly apart from where the tooth was.
    const std::vector<Kiln::SceneObject*> pieces = [&] {
        std::vector<Kiln::SceneObject*> found;
        // The pieces are root objects, not children of the tooth, so they survive its destruction.
        // Only one frame has passed since the burst, too little for a piece to get a full unit
        // away.
        for (Kiln::SceneObject* root : runner.world.Roots()) {
            if (root->Name() == "Piece") {
                found.push_back(root);
            }
        }
        return found;
    }();
    ASSERT_EQ(pieces.size(), static_cast<std::size_t>(RunnerTesting::PiecesPerBurst));
    EXPECT_LT(glm::distance(pieces[0]->Transform().Position(), where), 1.0f);
}

// A remaining count of 0 makes the step do nothing, even with three teeth engaged. It does not
// complete the objective either: nothing owed is a different case from nothing engaged.
TEST_F(ObjectiveTest, NothingToSpendLeavesTheTeethAlone) {
    Build(3, {{0, 0, 0}});
    runner.Enter(*objective);
    objective->SetRemaining(0);
    objective->DestroyTooth();
    EXPECT_EQ(runner.Stack().Count(), 3);
    EXPECT_EQ(objective->TeethList().size(), 3u);
    EXPECT_EQ(objective->toothCalls, 0);
    EXPECT_FALSE(objective->IsCompleted());
}

TEST_F(ObjectiveTest, WithoutPartsNoToothIsEngagedAndTheFirstStepsComplete) {
    Build(4, {});
    runner.Enter(*objective);
    EXPECT_TRUE(objective->IsTriggered());
    EXPECT_TRUE(objective->TeethList().empty());
    for (Teeth* tooth : runner.StackTeeth()) {
        EXPECT_EQ(tooth->TargetPart(), nullptr);
    }

    // With teeth owed but none engaged, the tooth step completes and takes nothing from the stack.
    objective->SetRemaining(2);
    objective->DestroyTooth();
    EXPECT_TRUE(objective->IsCompleted());
    EXPECT_EQ(runner.Stack().Count(), 4);
}

TEST_F(ObjectiveTest, ThePartStepCompletesAnObjectiveWithoutParts) {
    Build(4, {});
    runner.Enter(*objective);
    objective->DestroyPart();
    EXPECT_TRUE(objective->IsCompleted());
}

TEST_F(ObjectiveTest, OnlyTheFirstAcceptedPlayerEntryTakesOver) {
    Build(2, {{0, 0, 0}});
    Kiln::SceneObject& stranger = runner.world.CreateObject("Stranger");
    auto& strangerCollider = stranger.AddComponent<Kiln::BoxCollider>();
    objective->OnTriggerEntered(strangerCollider);
    EXPECT_FALSE(objective->IsTriggered());

    runner.player->SetIsTriggered(true); // the lockout of a gate just taken refuses the entry
    runner.Enter(*objective);
    EXPECT_FALSE(objective->IsTriggered());
    EXPECT_EQ(objective->enterCalls, 0);

    runner.player->SetIsTriggered(false);
    runner.Enter(*objective);
    EXPECT_TRUE(objective->IsTriggered());
    // The player's lockout must have run out, or the player would refuse the repeat entry and the
    // objective's own triggered state would not be put to the test.
    runner.Steps(30); // past the lockout
    runner.Enter(*objective);
    EXPECT_EQ(objective->enterCalls, 1);
    EXPECT_EQ(objective->TeethList().size(), 2u);
}

TEST_F(ObjectiveTest, ACompletedObjectiveIgnoresTheRunner) {
    Build(2, {});
    objective->DestroyPart(); // nothing left to eat before the runner arrives
    runner.Enter(*objective);
    EXPECT_FALSE(objective->IsTriggered());
    EXPECT_FALSE(runner.player->IsTriggered()); // the player was not even asked
}

TEST(ObjectiveWithoutBreakableObject, LogsAtCreationAndLetsTheRunnerPass) {
    ObjectiveTestWorld runner;
    runner.player->SetToothCount(3);
    Kiln::SceneObject& root = runner.world.CreateObject("Empty Objective");
    // Created before the component, because outside a batch the creation steps run within
    // AddComponent: the search has already been made when the log is read below.
    runner.world.CreateObject("Decoration", &root.Transform());
    auto& objective = root.AddComponent<ProbeObjective>();
    const auto& entries = runner.log.Entries();
    const auto error = std::find_if(entries.begin(), entries.end(), [](const Kiln::LogEntry& entry) {
        return entry.message == Objective::MissingObjectError;
    });
    ASSERT_NE(error, entries.end());
    EXPECT_EQ(error->level, Kiln::LogLevel::Error);
    EXPECT_EQ(error->context, "Empty Objective");

    runner.Step();
    runner.Enter(objective);
    EXPECT_FALSE(objective.IsTriggered());
    EXPECT_EQ(objective.enterCalls, 0);
    EXPECT_FALSE(runner.player->IsTriggered()); // the lockout is left for the next gate
    objective.SetRemaining(1);
    objective.DestroyTooth();
    EXPECT_EQ(runner.Stack().Count(), 3);
}

TEST(ObjectiveSearch, TakesTheFirstChildThatHoldsABreakableObjectAnywhereBelowIt) {
    ObjectiveTestWorld runner;
    // The batch holds the creation steps back until EndBatch, so the component can be added before
    // its children exist. Otherwise the search would run on a childless root and log the missing
    // object.
    runner.world.BeginBatch();
    Kiln::SceneObject& root = runner.world.CreateObject("Objective");
    auto& objective = root.AddComponent<ProbeObjective>();
    runner.world.CreateObject("Badge Anchor", &root.Transform());
    Kiln::SceneObject& holder = runner.world.CreateObject("Holder", &root.Transform());
    Kiln::SceneObject& deep = runner.world.CreateObject("Deep", &holder.Transform());
    auto& first = deep.AddComponent<Varnholt::Gameplay::FracturedObject>();
    Kiln::SceneObject& later = runner.world.CreateObject("Later", &root.Transform());
    later.AddComponent<Varnholt::Gameplay::FracturedObject>();
    runner.world.EndBatch();
    // A child's whole subtree is searched before the next child: Badge Anchor holds nothing, Deep
    // is found below Holder, and Later loses although its object sits higher up.
    EXPECT_EQ(objective.BrokenObject(), &first);
    EXPECT_EQ(runner.log.Count(Kiln::LogLevel::Error), 0);
}

} // namespace
