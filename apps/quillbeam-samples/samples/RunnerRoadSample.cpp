// A runner on a winding road of navigation mesh, in each of the three steering styles, one scene each
// (Scenes/nav-runner-normal, -rotate, -fakerotate; the road is Navigation/nav-winding-road). The runner
// starts at once (quickStart); for 12 seconds a scripted finger holds the screen and steers: Normal and
// FakeRotate drag sideways to the road's centre, Rotate drags to the heading that points at the road a
// little ahead. Then the finger lifts and the runner runs on straight for 8 seconds while the road bends
// away: the agent meets the road's edge and slides along it. It never leaves the mesh.
#include "Quillbeam/Gameplay/Controls/RunnerMovement.hpp"
#include "SampleEngine.hpp"
#include "SampleNavigation.hpp"
#include "core/Space.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using Quillbeam::Definitions::RunnerMovementType;

// The road's centre line, as the road was built: 5 wide across its direction.
float RoadCentre(float z) {
    return 6 * std::sin(z / 25) + 3 * std::sin(z / 9);
}

// How far across the road a point stands: 0 on the centre line, 1 on the edge.
float AcrossRoad(const Kiln::Vec3& at) {
    const float slope = (RoadCentre(at.z + 0.01f) - RoadCentre(at.z - 0.01f)) / 0.02f;
    return std::abs(at.x - RoadCentre(at.z)) / (2.5f * std::sqrt(1 + slope * slope));
}

class SampleRunner : public Quillbeam::Gameplay::Controls::RunnerMovement {
public:
    static constexpr std::string_view TypeName = "SampleRunner";
    int moves = 0;
    int firstMoveFrame = -1;
    using RunnerMovement::FakeRotateAngle;

protected:
    void OnFirstMove() override { firstMoveFrame = static_cast<int>(World().Time().frame); }
    void OnMove() override { ++moves; }
    void OnStop() override {}
};

struct RunReport {
    float distance = 0;
    float furthestOffMesh = 0;
    float furthestAcross = 0;
    int tiltFrames = 0;
    int edgeFrames = 0;
    float largestTurn = 0;
    int moves = 0;
    int firstMoveFrame = -1;
};

constexpr float PressX = 540;
constexpr float PressY = 500;
constexpr float LookAhead = 4; // how far ahead a turning runner aims
constexpr int SteeringFrames = 12 * 60;
constexpr int RunFrames = 20 * 60;
constexpr float EdgeContact = 0.98f; // across the road

// Where the finger goes this frame to steer.
float SteeringPointerX(const SampleRunner& runner, const Kiln::Vec3& at, float startX) {
    if (runner.type == RunnerMovementType::Rotate) {
        const float yaw = glm::degrees(std::atan2(RoadCentre(at.z + LookAhead) - at.x, LookAhead));
        return PressX + yaw / runner.rotateSensivity;
    }
    return PressX + (RoadCentre(at.z + 0.2f) - startX) / (0.01f * runner.moveSensivity);
}

void Touch(Kiln::Engine& engine, int frame, float x) {
    using Kiln::InputEventKind;
    const InputEventKind kind = frame == 0                ? InputEventKind::TouchDown
                                : frame == SteeringFrames ? InputEventKind::TouchUp
                                                          : InputEventKind::TouchMove;
    if (frame <= SteeringFrames) {
        engine.Input().Queue({kind, 0, {frame == 0 ? PressX : x, PressY}});
    }
}

RunReport RunStyle(const SampleOptions& options, const std::string& scene) {
    auto engine = MakeSampleEngine(options);
    SampleNavigation navigation(*engine);
    engine->Registry().Register<SampleRunner>();
    engine->Scenes().LoadSceneNow(scene);
    SampleRunner& runner = *engine->World().FindByName("Runner")->GetComponent<SampleRunner>();
    const float offset = runner.GetComponent<Kiln::NavMeshAgent>()->baseOffset;
    RunReport report;
    Kiln::Vec3 last = runner.Transform().Position();
    const float startX = last.x;
    navigation.RunFrames(RunFrames, [&](int frame) {
        const Kiln::Vec3 at = runner.Transform().Position();
        report.distance += glm::length(Kiln::Vec2(at.x - last.x, at.z - last.z));
        report.furthestOffMesh =
            std::max(report.furthestOffMesh, navigation.OffMesh(at - Kiln::Vec3(0, offset, 0)));
        const float across = AcrossRoad(at);
        report.furthestAcross = std::max(report.furthestAcross, across);
        report.edgeFrames += across > EdgeContact;
        report.tiltFrames += runner.FakeRotateAngle() != 0;
        report.largestTurn = std::max(
            report.largestTurn, std::abs(Kiln::Space::DeltaAngle(0, runner.Transform().EulerAngles().y)));
        last = at;
        Touch(*engine, frame, std::clamp(SteeringPointerX(runner, at, startX), 0.0f, 1080.0f));
    });
    report.moves = runner.moves;
    report.firstMoveFrame = runner.firstMoveFrame;
    return report;
}

int RunRunnerRoad(const SampleOptions& options) {
    fmt::print(
        "runner-road: a winding road 5 wide, speed 8; a finger steers for 12 s, then 8 s straight on\n");
    bool asExpected = true;
    for (const char* style : {"normal", "rotate", "fakerotate"}) {
        const RunReport r = RunStyle(options, std::string("nav-runner-") + style);
        fmt::print(
            "  {:<10} distance run {:6.1f}, furthest off the mesh {:.4f}, furthest across the road {:.2f} "
            "(edge at 1), frames at the edge {:3}, largest turn {:4.1f} deg, tilted frames {:3}, moves {} "
            "(first in frame {})\n",
            style, r.distance, r.furthestOffMesh, r.furthestAcross, r.edgeFrames, r.largestTurn, r.tiltFrames,
            r.moves, r.firstMoveFrame);
        asExpected = asExpected && r.furthestOffMesh <= 1e-4f &&
                     r.furthestAcross <= 1.02f && // the mesh edge is straight between samples
                     r.distance > 100 && r.moves > 0 && r.edgeFrames > 0;
    }
    fmt::print("  {}\n", asExpected ? "as expected" : "NOT as expected");
    return asExpected ? 0 : 1;
}

const SampleRegistration registration{
    "runner-road", "a runner on a winding navigation-mesh road, in its three steering styles", RunRunnerRoad};

} // namespace
