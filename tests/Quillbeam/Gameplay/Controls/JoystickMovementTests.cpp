/*
 * Feeds simulated pointer events to a joystick and checks the velocity, the knob and the ring that
 * result. JoystickWorld builds the floor, the two images and a character moved by either a rigid
 * body or an agent; Drag presses, moves and steps frames, and Velocity reads whichever mover is
 * there. TestJoystick makes the abstract base concrete and records its callbacks, so a test can
 * tell a refused drag from a drag that moved. After sending a pointer event, frames must be
 * stepped before the outcome is checked.
 */
#include "Quillbeam/Gameplay/Controls/JoystickMovement.hpp"
#include "Quillbeam/Support/NavigationTestWorld.hpp"

#include "core/Log.hpp"
#include "ui/Canvas.hpp"
#include "ui/Image.hpp"

#include "support/ExpectNear.hpp"

#include <gtest/gtest.h>

#include <type_traits>

namespace {

using Kiln::InputEventKind;
using Kiln::Vec2;
using Kiln::Vec3;
using Quillbeam::Definitions::JoystickMovementType;
using Quillbeam::Gameplay::Controls::JoystickMovement;

class TestJoystick : public JoystickMovement {
public:
    int moves = 0;
    int stops = 0;
    // Starts at a value no test expects, so a zero seen later must have been written by OnStop.
    Vec3 velocityAtStop{-1, -1, -1};
    // Null when the agent moves the character; OnStop and JoystickWorld::Velocity choose their
    // source by it.
    Kiln::Ref<Kiln::Rigidbody> body;

protected:
    void OnFirstMove() override {}
    void OnMove() override { ++moves; }
    void OnStop() override {
        ++stops;
        // Read inside the callback, so a zero here shows that the mover was already halted when
        // OnStop ran, not at some point afterwards.
        velocityAtStop = body ? body->Velocity() : GetComponent<Kiln::NavMeshAgent>()->Velocity();
    }
};
static_assert(std::is_abstract_v<JoystickMovement> && !std::is_abstract_v<TestJoystick>);

// A character with a rigid body or an agent, a joystick of speed 4 and a ring 200 pixels wide.
struct JoystickWorld : NavigationTesting::NavigationTestWorld {
    JoystickWorld(JoystickMovementType type, bool useNavMesh) {
        Floor(-50, 50, -50, 50);
        Kiln::SceneObject& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<Kiln::Canvas>();
        ring = &UiObject("Ring", canvas, 200);
        knob = &UiObject("Knob", canvas, 80);

        Kiln::SceneObject& character = world.CreateObject("Character");
        // Kept inactive until the joystick has its images, type and speed, so that it is first
        // activated fully configured.
        character.SetActive(false);
        if (useNavMesh) {
            // Differs from the joystick's speed of 4, so the measured velocity tells which of the
            // two was used.
            character.AddComponent<Kiln::NavMeshAgent>().speed = 3;
        } else {
            // Gravity would add to y and spoil the exact velocities expected in the XY and YZ
            // planes.
            character.AddComponent<Kiln::Rigidbody>().useGravity = false;
        }
        joystick = &character.AddComponent<TestJoystick>();
        joystick->joystickCircle = knob;
        joystick->joystickOuterCircle = ring;
        joystick->type = type;
        joystick->useNavMesh = useNavMesh;
        joystick->speed = 4;
        joystick->body = character.GetComponent<Kiln::Rigidbody>();
        character.SetActive(true);
        Step();
    }

    // Makes a square image that starts hidden, so finding it active later means that the press
    // showed it.
    Kiln::SceneObject& UiObject(const char* name, Kiln::SceneObject& canvas, float size) {
        Kiln::SceneObject& object = world.CreateObject(name, &canvas.Transform());
        object.AddComponent<Kiln::RectTransform>().SetSizeDelta({size, size});
        object.AddComponent<Kiln::Image>();
        object.SetActive(false);
        return object;
    }

    // A press at `from`, then the pointer held at from + delta for a few frames.
    void Drag(Vec2 from, Vec2 delta) {
        // The press gets a frame of its own before the pointer moves, so delta is measured from a
        // drag that has already begun.
        Pointer(InputEventKind::PointerDown, from);
        Step();
        Pointer(InputEventKind::PointerMove, from + delta);
        Steps(4);
    }
    Vec3 Velocity() const {
        if (joystick->body) {
            return joystick->body->Velocity();
        }
        return joystick->GetComponent<Kiln::NavMeshAgent>()->Velocity();
    }

    Kiln::SceneObject* ring = nullptr;
    Kiln::SceneObject* knob = nullptr;
    TestJoystick* joystick = nullptr;
};

TEST(JoystickMovement, EachPlaneDrivesTheRigidBodyAtFullSpeedInTheDragDirection) {
    struct Case {
        const char* name;
        JoystickMovementType type;
        Vec2 drag;
        Vec3 velocity;
    };
    // Drag length must not matter: 1 pixel and 150 pixels both give speed 4. The diagonal splits
    // it evenly, 4 / sqrt(2) = 2.828427 on each axis. In YZ, a horizontal drag drives z and a
    // vertical one drives y.
    const Case cases[] = {
        {"XZ up", JoystickMovementType::XZ, {0, 60}, {0, 0, 4}},
        {"XZ right", JoystickMovementType::XZ, {150, 0}, {4, 0, 0}},
        {"XZ one pixel", JoystickMovementType::XZ, {-1, 0}, {-4, 0, 0}},
        {"XZ diagonal", JoystickMovementType::XZ, {30, -30}, {2.828427f, 0, -2.828427f}},
        {"XY up", JoystickMovementType::XY, {0, 60}, {0, 4, 0}},
        {"XY right", JoystickMovementType::XY, {60, 0}, {4, 0, 0}},
        {"YZ right", JoystickMovementType::YZ, {60, 0}, {0, 0, 4}},
        {"YZ down", JoystickMovementType::YZ, {0, -60}, {0, -4, 0}},
    };
    for (const Case& c : cases) {
        JoystickWorld w(c.type, false);
        w.Drag({500, 700}, c.drag);
        KilnTests::ExpectNear(w.Velocity(), c.velocity, 1e-5f, c.name);
        EXPECT_GT(w.joystick->moves, 0) << c.name;
        EXPECT_TRUE(w.joystick->FirstTouch()) << c.name;
    }
}

TEST(JoystickMovement, OnTheGroundWithTheAgentItMovesAtTheAgentsOwnSpeed) {
    JoystickWorld w(JoystickMovementType::XZ, true);
    w.Drag({500, 700}, {0, 90});
    EXPECT_EQ(w.Velocity(), Vec3(0, 0, 3)); // speed 4 is the rigid body's, not used here
    const float z = w.joystick->Transform().Position().z;
    w.Steps(60);
    // Sixty frames make one second, so speed 3 covers 3 units. The start is sampled after the
    // drag, which leaves the set-up frames out of the distance.
    EXPECT_NEAR(w.joystick->Transform().Position().z - z, 3, 1e-3f);
}

TEST(JoystickMovement, OffTheGroundWithTheAgentItIsAContentErrorAndMovesNothing) {
    for (const JoystickMovementType type : {JoystickMovementType::XY, JoystickMovementType::YZ}) {
        // Must exist before the world, because the error is logged while the constructor activates
        // and steps the character.
        Kiln::LogCapture log;
        JoystickWorld w(type, true);
        // Fatal on failure, since the next check reads the first entry.
        ASSERT_EQ(log.Count(Kiln::LogLevel::Error), 1);
        EXPECT_NE(log.Entries()[0].message.find("JoystickMovement.type " + std::string(Kiln::EnumName(type)) +
                                                " drives a rigid body, so useNavMesh must be off"),
                  std::string::npos);
        EXPECT_TRUE(w.joystick->ContentProblem().has_value());
        w.Drag({500, 700}, {60, 60});
        EXPECT_EQ(w.Velocity(), Vec3(0, 0, 0));
        EXPECT_EQ(w.joystick->moves, 0);
        EXPECT_FALSE(w.ring->ActiveSelf());
    }
    // The same XY type with a rigid body is accepted: the combination with useNavMesh is the
    // error, not the plane.
    JoystickWorld fine(JoystickMovementType::XY, false);
    EXPECT_FALSE(fine.joystick->ContentProblem().has_value());
}

TEST(JoystickMovement, TheKnobStaysInTheRingAndAReleaseStopsOnceAndHidesBoth) {
    JoystickWorld w(JoystickMovementType::XZ, false);
    w.Pointer(InputEventKind::PointerDown, {400, 600});
    w.Step();
    EXPECT_TRUE(w.ring->ActiveSelf());
    EXPECT_TRUE(w.knob->ActiveSelf());
    EXPECT_EQ(w.ring->Transform().Position(), Vec3(400, 600, 0));
    w.Pointer(InputEventKind::PointerMove, {700, 600}); // 300 pixels right, the ring allows 100
    w.Steps(4);
    // The ring's radius is 100, so the knob stops at 400 + 100 = 500. The next offset, (30, 40),
    // is 50 long and needs no clamping.
    EXPECT_EQ(w.knob->Transform().Position(), Vec3(500, 600, 0));
    w.Pointer(InputEventKind::PointerMove, {430, 640}); // within the ring: the knob follows exactly
    w.Steps(4);
    EXPECT_EQ(w.knob->Transform().Position(), Vec3(430, 640, 0));

    w.Pointer(InputEventKind::PointerUp, {430, 640});
    w.Steps(3);
    // Three frames have passed since the release, so a count of one also shows that the stop is
    // not repeated every frame.
    EXPECT_EQ(w.joystick->stops, 1);
    EXPECT_EQ(w.joystick->velocityAtStop, Vec3(0, 0, 0));
    EXPECT_FALSE(w.ring->ActiveSelf());
    EXPECT_FALSE(w.knob->ActiveSelf());
}

TEST(JoystickMovement, DisablingHidesTheJoystickButKeepsTheDragAndTheVelocity) {
    JoystickWorld w(JoystickMovementType::XZ, false);
    w.Drag({500, 700}, {60, 0});
    // Disables the component alone, leaving the character active. This does not count as a
    // release: OnStop is not called and the body keeps its speed of 4.
    w.joystick->SetEnabled(false);
    EXPECT_FALSE(w.ring->ActiveSelf());
    EXPECT_FALSE(w.knob->ActiveSelf());
    EXPECT_EQ(w.Velocity(), Vec3(4, 0, 0));
    EXPECT_EQ(w.joystick->stops, 0);
}

} // namespace
