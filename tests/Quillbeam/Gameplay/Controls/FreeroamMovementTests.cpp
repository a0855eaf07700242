/*
 * Checks that dragging a finger steers a character's navigation agent. Each test feeds touch
 * events into a small world and steps it, and the roamer turns the direction of the drag into a
 * heading and an agent velocity. The ways of ending a movement differ: lifting the finger calls
 * the stop hook, disabling the component only zeroes the velocity, and switching control off
 * leaves the character walking.
 */
#include "Quillbeam/Gameplay/Controls/FreeroamMovement.hpp"
#include "Quillbeam/Support/NavigationTestWorld.hpp"

#include "core/Space.hpp"

#include <gtest/gtest.h>

#include <type_traits>

namespace {

using Kiln::InputEventKind;
using Kiln::Vec2;
using Kiln::Vec3;
using Quillbeam::Gameplay::Controls::FreeroamMovement;

// Supplies the hooks that keep the base class abstract. Counting the stops tells a real stop from
// a velocity that was merely zeroed.
class TestRoamer : public FreeroamMovement {
public:
    int moves = 0;
    int stops = 0;

protected:
    void OnFirstMove() override {}
    void OnMove() override { ++moves; }
    void OnStop() override { ++stops; }
};
static_assert(std::is_abstract_v<FreeroamMovement> && !std::is_abstract_v<TestRoamer>);

// A character on a wide floor, its agent at speed 5, screen up walking along +z.
struct RoamWorld : NavigationTesting::NavigationTestWorld {
    RoamWorld() {
        Floor(-100, 100, -100, 100);
        Kiln::SceneObject& object = world.CreateObject("Roamer");
        // Kept inactive until the agent, its speed and the offset are in place, so that the
        // components become active with their final settings.
        object.SetActive(false);
        agent = &object.AddComponent<Kiln::NavMeshAgent>();
        agent->speed = 5;
        roamer = &object.AddComponent<TestRoamer>();
        // The heading is minus the sum of the drag's angle and this offset. Up is 90, giving -(90
        // - 90) = 0, which is +z; right is 0, giving 90, which is +x.
        roamer->offsetRotation = -90;
        object.SetActive(true);
        Step();
    }
    // The step in between gives the touch a frame of its own to set the start point. The finger
    // stays down afterwards.
    void Drag(Vec2 from, Vec2 delta) {
        Touch(InputEventKind::TouchDown, from);
        Step();
        Touch(InputEventKind::TouchMove, from + delta);
        Step();
    }
    float Heading() const { return Kiln::Space::DeltaAngle(0, roamer->Transform().EulerAngles().y); }

    Kiln::NavMeshAgent* agent = nullptr;
    TestRoamer* roamer = nullptr;
};

TEST(FreeroamMovement, TheDragDirectionBecomesTheHeadingAndItsLengthDoesNotMatter) {
    struct Case {
        const char* name;
        Vec2 drag;
        float heading;
        Vec3 velocity;
    };
    const Case cases[] = {
        {"right", {120, 0}, 90, {5, 0, 0}},
        {"right, a little", {2, 0}, 90, {5, 0, 0}},
        {"up", {0, 400}, 0, {0, 0, 5}},
        {"left", {-30, 0}, -90, {-5, 0, 0}},
        {"down", {0, -10}, 180, {0, 0, -5}},
        {"resting on the start", {0, 0}, 90, {5, 0, 0}}, // angle 0: it heads at -offsetRotation
    };
    for (const Case& c : cases) {
        RoamWorld w;
        w.Drag({500, 900}, c.drag);
        // The difference is taken the short way round, so 180 and -180 count as the same heading.
        EXPECT_NEAR(Kiln::Space::DeltaAngle(c.heading, w.Heading()), 0, 1e-3f) << c.name;
        EXPECT_NEAR(w.agent->Velocity().x, c.velocity.x, 1e-4f) << c.name;
        EXPECT_NEAR(w.agent->Velocity().z, c.velocity.z, 1e-4f) << c.name;
        // Two frames have run but one move is counted: touching down alone is not a move.
        EXPECT_EQ(w.roamer->moves, 1) << c.name;
    }
}

TEST(FreeroamMovement, LiftingTheFingerStopsItButDisablingOnlyZeroesTheVelocity) {
    RoamWorld w;
    w.Drag({500, 900}, {0, 50});
    w.Touch(InputEventKind::TouchUp, {500, 950});
    w.Step();
    EXPECT_EQ(w.agent->Velocity(), Vec3(0, 0, 0));
    EXPECT_EQ(w.roamer->stops, 1);

    w.Drag({500, 900}, {0, 50});
    ASSERT_NE(w.agent->Velocity(), Vec3(0, 0, 0));
    w.roamer->SetEnabled(false);
    EXPECT_EQ(w.agent->Velocity(), Vec3(0, 0, 0));
    EXPECT_EQ(w.roamer->stops, 1);
}

TEST(FreeroamMovement, OnlyTheFirstTouchCountsTheMouseNeverAndWithoutControlNothing) {
    RoamWorld w;
    w.Pointer(InputEventKind::PointerDown, {500, 900});
    w.Step();
    w.Pointer(InputEventKind::PointerMove, {900, 900});
    w.Steps(3);
    EXPECT_EQ(w.roamer->moves, 0);
    w.Pointer(InputEventKind::PointerUp, {900, 900});
    w.Step();

    w.Drag({500, 900}, {0, 50}); // the first finger: up, +z
    w.Touch(InputEventKind::TouchDown, {100, 100}, 1);
    // This second finger drags to the right, which would turn the heading to 90 if it were read.
    w.Touch(InputEventKind::TouchMove, {300, 100}, 1);
    w.Steps(2);
    EXPECT_NEAR(w.Heading(), 0, 1e-3f);

    w.roamer->SetIsControlEnabled(false);
    w.Touch(InputEventKind::TouchUp, {500, 950}); // not read: the character is not stopped
    w.Step();
    EXPECT_EQ(w.roamer->stops, 0);
    EXPECT_NEAR(w.agent->Velocity().z, 5, 1e-4f);
}

} // namespace
