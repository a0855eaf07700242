// Joystick characters in each plane, side by side in one scene (Scenes/nav-joystick-planes): on the
// ground through a navigation-mesh agent (on Navigation/nav-meadow) and through a rigid body, and in
// the XY and YZ planes through a rigid body. Each has its own ring and knob on the screen canvas. One
// scripted finger drags right, then up and right, then back down and left, and lifts; every joystick
// follows it. A fifth character asks for the XY plane through an agent: a content error at creation,
// and it never moves.
#include "Quillbeam/Gameplay/Controls/JoystickMovement.hpp"
#include "SampleEngine.hpp"
#include "SampleNavigation.hpp"
#include "core/Log.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string>

namespace {

using Kiln::InputEventKind;
using Kiln::Vec2;
using Kiln::Vec3;

class SampleJoystick : public Quillbeam::Gameplay::Controls::JoystickMovement {
public:
    static constexpr std::string_view TypeName = "SampleJoystick";
    int moves = 0;
    int stops = 0;

protected:
    void OnFirstMove() override {}
    void OnMove() override { ++moves; }
    void OnStop() override { ++stops; }
};

constexpr Vec2 Press{540, 900};

// The finger: 10 frames to each waypoint (relative to the press), a second at each, lifted at frame 180.
void ScriptedFinger(Kiln::Engine& engine, int frame) {
    const std::array<Vec2, 4> waypoints{Vec2{0, 0}, Vec2{150, 0}, Vec2{150, 150}, Vec2{-100, -100}};
    if (frame == 0) {
        engine.Input().Queue({InputEventKind::TouchDown, 0, Press});
    } else if (frame == 180) {
        engine.Input().Queue({InputEventKind::TouchUp, 0, Press + waypoints[3]});
    } else if (frame < 180 && frame % 60 <= 10 && frame % 60 > 0) {
        const int leg = frame / 60;
        const float t = static_cast<float>(frame % 60) / 10.0f;
        const Vec2 at = waypoints[static_cast<std::size_t>(leg)] * (1 - t) +
                        waypoints[static_cast<std::size_t>(leg) + 1] * t;
        engine.Input().Queue({InputEventKind::TouchMove, 0, Press + at});
    }
}

struct Tracked {
    const char* name;
    SampleJoystick* joystick = nullptr;
    Vec3 start{0, 0, 0};
    float furthestKnob = 0;
    float furthestOffMesh = 0;
};

int RunJoystickPlanes(const SampleOptions& options) {
    auto engine = MakeSampleEngine(options);
    SampleNavigation navigation(*engine);
    engine->Registry().Register<SampleJoystick>();
    Kiln::LogCapture log;
    engine->Scenes().LoadSceneNow("nav-joystick-planes");
    std::array<Tracked, 5> tracked{{{"XZ agent"}, {"XZ body"}, {"XY body"}, {"YZ body"}, {"XY agent"}}};
    for (Tracked& t : tracked) {
        t.joystick = engine->World().FindByName(t.name)->GetComponent<SampleJoystick>();
    }
    navigation.RunFrames(240, [&](int frame) {
        if (frame == 1) { // after the agents found their place on the mesh
            for (Tracked& t : tracked) {
                t.start = t.joystick->Transform().Position();
            }
        }
        ScriptedFinger(*engine, frame);
        for (Tracked& t : tracked) {
            const Kiln::SceneObject& knob = *t.joystick->joystickCircle;
            if (knob.ActiveSelf()) {
                const Vec3 offset =
                    knob.Transform().Position() - t.joystick->joystickOuterCircle->Transform().Position();
                t.furthestKnob = std::max(t.furthestKnob, glm::length(offset));
            }
        }
        const Vec3 agentAt = tracked[0].joystick->Transform().Position() - Vec3(0, 0.5f, 0);
        tracked[0].furthestOffMesh = std::max(tracked[0].furthestOffMesh, navigation.OffMesh(agentAt));
    });

    fmt::print(
        "joystick-planes: one finger drags right, up-right, down-left (ring 200 pixels wide), then lifts\n");
    bool asExpected = true;
    for (const Tracked& t : tracked) {
        const Vec3 moved = t.joystick->Transform().Position() - t.start;
        fmt::print(
            "  {:<9} {:<5} moved ({:6.2f}, {:6.2f}, {:6.2f}), knob at most {:5.1f} px from the centre, "
            "{:3} moves, {} stop\n",
            t.name, t.joystick->useNavMesh ? "agent" : "body", moved.x, moved.y, moved.z, t.furthestKnob,
            t.joystick->moves, t.joystick->stops);
        asExpected = asExpected && t.furthestKnob <= 100.001f;
    }
    fmt::print("  XZ agent furthest off the mesh {:.4f}\n", tracked[0].furthestOffMesh);
    const bool refused = log.Count(Kiln::LogLevel::Error) == 1 && tracked[4].joystick->moves == 0 &&
                         tracked[4].joystick->Transform().Position() == tracked[4].start;
    for (const Kiln::LogEntry& entry : log.Entries()) {
        if (entry.level == Kiln::LogLevel::Error) {
            fmt::print("  content error at creation: {}\n", entry.message);
        }
    }
    asExpected = asExpected && refused && tracked[0].furthestOffMesh <= 1e-4f &&
                 tracked[1].joystick->stops == 1 && tracked[1].joystick->moves > 0;
    fmt::print("  {}\n", asExpected ? "as expected" : "NOT as expected");
    return asExpected ? 0 : 1;
}

const SampleRegistration registration{
    "joystick-planes", "a floating joystick in the ground, XY and YZ planes, by agent and by body",
    RunJoystickPlanes};

} // namespace
