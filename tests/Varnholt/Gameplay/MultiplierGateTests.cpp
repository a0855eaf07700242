/*
 * Drives multiplier gates from setup to effect: the label and mesh they show, the change they make
 * to the player's tooth stack, the short lockout between neighbouring gates, and the events they
 * announce. MakeGate assembles a gate and steps one frame so its look is in place. Enter then
 * calls the gate's trigger handler directly with the player's collider, while one test moves the
 * runner through the volume by physics. Results are read from the stack count, the label, the
 * meshes and the number of "Disappear" triggers fired.
 */
#include "RunnerTestWorld.hpp"

#include "Varnholt/Events/GameEvents.hpp"
#include "Varnholt/Gameplay/Multiplier.hpp"
#include "animation/Animator.hpp"
#include "physics/BoxCollider.hpp"
#include "ui/TextLabel.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <fmt/format.h>

using RunnerTesting::RunnerTestWorld;
using Varnholt::Definitions::MultiplierType;
using Varnholt::Gameplay::Multiplier;

namespace {

// Sets a declared field by name, as content loading does (the gate's references are private).
template <class T, class V>
void SetDeclaredField(T& object, std::string_view name, const V& value) {
    // A field matches only when both its name and its exact type agree, which is why callers wrap
    // raw pointers in Ref or ObjectRef first. Without this flag a renamed or retyped field would
    // be skipped silently and the gate would run with an empty reference.
    bool found = false;
    Kiln::ForEachField(object, [&](std::string_view field, auto& member) {
        // The type test has to be made at compile time: the lambda is instantiated for every
        // declared field, and the assignment would not compile for unrelated types.
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(member)>, V>) {
            if (field == name) {
                member = value;
                found = true;
            }
        }
    });
    ASSERT_TRUE(found) << name;
}

// Plain pointers into the runner's world, so a Gate must not be used after its RunnerTestWorld is
// gone.
struct Gate {
    Multiplier* gate;
    Kiln::TextLabel* label;
    Kiln::SceneObject* good;
    Kiln::SceneObject* bad;
    Kiln::Animator* animator;

    // Counts how often the trigger was fired, so a test can tell a gate taken once from one taken
    // twice.
    int Disappeared() const { return animator->TriggerCount("Disappear"); }
};

// A gate as the level editor builds it: trigger volume, animation controller, label and the two meshes.
// It takes its look in the next frame.
Gate MakeGate(RunnerTestWorld& runner, MultiplierType type, int value, Kiln::Vec3 at = {0, 0, 20}) {
    Kiln::World& world = runner.world;
    world.BeginBatch();
    Kiln::SceneObject& object = world.CreateObject("Gate");
    object.Transform().SetPosition(at);
    Gate made{};
    made.animator = &object.AddComponent<Kiln::Animator>();
    auto& volume = object.AddComponent<Kiln::BoxCollider>();
    volume.isTrigger = true;
    volume.size = {2, 2, 1};
    made.label = &world.CreateObject("Label", &object.Transform()).AddComponent<Kiln::TextLabel>();
    made.good = &world.CreateObject("Good", &object.Transform());
    made.bad = &world.CreateObject("Bad", &object.Transform());
    made.gate = &object.AddComponent<Multiplier>();
    // Type, value and the three references are all assigned before the batch ends and the frame is
    // stepped, because the gate takes its look from them in that frame.
    made.gate->type = type;
    made.gate->value = value;
    SetDeclaredField(*made.gate, "_valueText", Kiln::Ref<Kiln::TextLabel>(made.label));
    SetDeclaredField(*made.gate, "_goodMesh", Kiln::ObjectRef(made.good));
    SetDeclaredField(*made.gate, "_badMesh", Kiln::ObjectRef(made.bad));
    world.EndBatch();
    runner.Step();
    return made;
}

// Bypasses the physics, so a test picks the exact frame of entry and the gate can stand far from
// the player.
void Enter(RunnerTestWorld& runner, const Gate& gate) {
    gate.gate->OnTriggerEntered(*runner.playerCollider);
}

} // namespace

struct LookCase {
    MultiplierType type;
    int value;
    const char* text;
    bool good;
};

class MultiplierGateLook : public ::testing::TestWithParam<LookCase> {};

TEST_P(MultiplierGateLook, ShowsTheSignTheOperandAndTheMesh) {
    const LookCase& c = GetParam();
    RunnerTestWorld runner;
    const Gate gate = MakeGate(runner, c.type, c.value);
    EXPECT_EQ(gate.label->Text(), c.text);
    EXPECT_EQ(gate.good->ActiveSelf(), c.good);
    EXPECT_EQ(gate.bad->ActiveSelf(), !c.good);
}

// Sign and mesh follow from the type alone, never from the operand's value: a Sum of -2 reads
// "+-2" and still shows the good mesh, and a Divide by 0 is labelled like any other division.
INSTANTIATE_TEST_SUITE_P(Table, MultiplierGateLook,
                         ::testing::Values(LookCase{MultiplierType::Sum, 5, "+5", true},
                                           LookCase{MultiplierType::Substract, 9, "-9", false},
                                           LookCase{MultiplierType::Multiply, 3, "x3", true},
                                           LookCase{MultiplierType::Divide, 2, "\u00F72", false},
                                           LookCase{MultiplierType::Divide, 0, "\u00F70", false},
                                           LookCase{MultiplierType::Sum, -2, "+-2", true}));

// The cast value 4 matches none of the four types, and the label lookup throws instead of
// returning an empty text. A negative operand is no error and keeps its own minus sign after the
// type's sign.
TEST(MultiplierGateLookError, AnUnknownTypeIsOutOfRange) {
    EXPECT_THROW(Multiplier::Label(static_cast<MultiplierType>(4), 1), std::out_of_range);
    EXPECT_EQ(Multiplier::Label(MultiplierType::Divide, -3), "\u00F7-3");
}

struct PassCase {
    MultiplierType type;
    int value;
    int before;
    int after;
};

class MultiplierGatePass : public ::testing::TestWithParam<PassCase> {};

TEST_P(MultiplierGatePass, ChangesTheCountOnceAndDisappears) {
    const PassCase& c = GetParam();
    RunnerTestWorld runner;
    // ChangeCount takes the wanted total, not a difference, so this sets the starting count
    // whatever the stack held.
    runner.Stack().ChangeCount(c.before);
    const Gate gate = MakeGate(runner, c.type, c.value);
    Enter(runner, gate);
    EXPECT_EQ(runner.Stack().Count(), c.after);
    EXPECT_EQ(gate.Disappeared(), 1);
}

// Worked through: 4 x 3 = 12; 5 - 9 would be -4 but subtraction stops at 1; dividing by 0 leaves 6
// as it is; 6 + -2 = 4.
INSTANTIATE_TEST_SUITE_P(Table, MultiplierGatePass,
                         ::testing::Values(PassCase{MultiplierType::Multiply, 3, 4, 12},
                                           PassCase{MultiplierType::Substract, 9, 5, 1},
                                           PassCase{MultiplierType::Divide, 0, 6, 6},
                                           PassCase{MultiplierType::Sum, -2, 6, 4}));

TEST(MultiplierGateLockout, OfTwoGatesATenthOfASecondApartOnlyTheFirstApplies) {
    RunnerTestWorld runner;
    runner.Stack().ChangeCount(4);
    // All three gates are built before the first is entered, since MakeGate steps a frame each
    // time and would otherwise add to the interval being measured.
    const Gate first = MakeGate(runner, MultiplierType::Sum, 5, {-1, 0, 20});
    const Gate second = MakeGate(runner, MultiplierType::Multiply, 2, {1, 0, 20});
    const Gate later = MakeGate(runner, MultiplierType::Sum, 1, {0, 0, 30});

    Enter(runner, first);
    // Six steps of a sixtieth make 0.1 s, still within the lockout. The count stays at 4 + 5 = 9;
    // had the second gate applied, it would be 18.
    runner.Steps(6);
    Enter(runner, second);
    EXPECT_EQ(runner.Stack().Count(), 9);
    EXPECT_EQ(first.Disappeared(), 1);
    EXPECT_EQ(second.Disappeared(), 0);
    EXPECT_EQ(second.label->Text(), "x2"); // keeps its look
    EXPECT_TRUE(second.good->ActiveSelf());

    runner.Steps(12); // 0.3 s after the first
    Enter(runner, later);
    // At 0.3 s the lockout has passed, so this gate adds its 1 to 9.
    EXPECT_EQ(runner.Stack().Count(), 10);
    EXPECT_EQ(later.Disappeared(), 1);

    runner.Steps(30); // the refused gate stays untaken: the runner is already inside it
    EXPECT_EQ(second.Disappeared(), 0);
    EXPECT_EQ(runner.Stack().Count(), 10);
}

TEST(MultiplierGateEntry, OnlyThePlayerTakesAGate) {
    RunnerTestWorld runner;
    runner.Stack().ChangeCount(4);
    const Gate gate = MakeGate(runner, MultiplierType::Sum, 2);
    Kiln::SceneObject& stranger = runner.world.CreateObject("Stranger");
    auto& strangerCollider = stranger.AddComponent<Kiln::BoxCollider>();
    gate.gate->OnTriggerEntered(strangerCollider);
    EXPECT_EQ(runner.Stack().Count(), 4);
    EXPECT_EQ(gate.Disappeared(), 0);
    // Besides leaving the count alone, a foreign collider must not mark the player as triggered.
    EXPECT_FALSE(runner.player->IsTriggered());
}

// Through the physics: the runner runs through the gate, comes back and runs through it again.
TEST(MultiplierGateEntry, AGateEnteredTwiceAppliesOnce) {
    RunnerTestWorld runner;
    runner.Stack().ChangeCount(4);
    // The volume is 1 deep around z = 2, so it spans 1.5 to 2.5. At 10 units a second, 30 steps
    // carry the runner about 5 units, clear of the far side.
    const Gate gate = MakeGate(runner, MultiplierType::Multiply, 2, {0, 0, 2});
    runner.body->SetVelocity({0, 0, 10});
    runner.Steps(30); // through the volume and out
    EXPECT_EQ(runner.Stack().Count(), 8);
    EXPECT_GT(runner.player->Transform().Position().z, 3.0f);

    runner.body->SetVelocity({0, 0, -10});
    runner.Steps(60); // back through it, well after the lockout
    EXPECT_LT(runner.player->Transform().Position().z, 1.0f);
    // A second application would have doubled 8 to 16.
    EXPECT_EQ(runner.Stack().Count(), 8);
    EXPECT_EQ(gate.Disappeared(), 1);
}

namespace {

// Writes both kinds of event into one list, so a test can compare their order as well as their
// contents.
struct GateLog : Varnholt::Events::GameEventListener {
    std::vector<std::string> lines;
    void OnGate(MultiplierType type, int value, int before, int after) override {
        lines.push_back(fmt::format("gate {} {} {}->{}", Kiln::EnumName(type), value, before, after));
    }
    void OnGateRefused(MultiplierType type, int value) override {
        lines.push_back(fmt::format("refused {} {}", Kiln::EnumName(type), value));
    }
};

} // namespace

TEST(MultiplierGateEvents, TakenAndRefusedGatesAreAnnouncedWithTheCountsBeforeAndAfter) {
    RunnerTestWorld runner;
    Varnholt::Events::GameEvents hub(runner.world);
    GateLog log;
    // Subscribing comes before any gate is entered, or the first announcement would be missed.
    hub.Subscribe(log);
    runner.Stack().ChangeCount(4);
    const Gate first = MakeGate(runner, MultiplierType::Multiply, 3, {-1, 0, 20});
    const Gate second = MakeGate(runner, MultiplierType::Sum, 2, {1, 0, 20});
    Enter(runner, first);
    Enter(runner, second);
    // Both gates are entered in the same frame, so the second falls into the lockout. Its line
    // carries no counts because a refused gate changes none.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"gate Multiply 3 4->12", "refused Sum 2"}));
}
