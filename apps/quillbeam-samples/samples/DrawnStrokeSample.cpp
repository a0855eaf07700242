// A drawn stroke that becomes solid ground. A scripted finger presses on the canvas's start area and
// draws a slope that rises ever more steeply across the draw area, laying a point every 50 pixels; on
// release the canvas freezes the line into a drawing, copies the result template (Templates/DrawnStroke)
// under "Drawings", and the result builds its mesh with MeshHelper and hands the same mesh to its mesh
// collider. The game manager, which implements IDrawableGame, is handed the result. The points lie 2
// units apart and the boxes around them are 1 unit wide, so half of the stroke is bridges. A ball is
// then dropped near the stroke's high end and rolls down all of it, bridges included, off its low end;
// the sample follows it against the stroke's own collision mesh and prints its path.
#include "Quillbeam/Gameplay/Draw/DrawCanvas.hpp"
#include "Quillbeam/Gameplay/Draw/DrawResult.hpp"
#include "Quillbeam/Interfaces/IDrawableGame.hpp"
#include "Quillbeam/Manager/BaseGameManager.hpp"
#include "SampleEngine.hpp"
#include "animation/Animator.hpp"
#include "physics/Contact.hpp"
#include "physics/MeshCollider.hpp"
#include "physics/Rigidbody.hpp"
#include "physics/SphereCollider.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace {

using Quillbeam::Gameplay::Draw::DrawCanvas;
using Quillbeam::Gameplay::Draw::DrawResult;

// The game's own result: ground in one colour.
class StrokeGround : public DrawResult {
public:
    static constexpr std::string_view TypeName = "StrokeGround";
    Kiln::Color color = Kiln::Colors::White;

    Quillbeam::Helpers::PointsToMeshResult Create() override {
        auto result = DrawResult::Create();
        SetResultMaterial(Kiln::Material("lit", color));
        return result;
    }

    static auto Fields() {
        return std::tuple_cat(DrawResult::Fields(),
                              Kiln::FieldList(Kiln::Field("color", &StrokeGround::color)));
    }
};

// A game manager that wants to hear of finished drawings.
class SampleDrawGame : public Quillbeam::Manager::BaseGameManager,
                       public Quillbeam::Interfaces::IDrawableGame {
public:
    static constexpr std::string_view TypeName = "SampleDrawGame";
    int drawingsReceived = 0;
    Kiln::Ref<DrawResult> lastDrawing;

    void OnInitialize() override {}
    void OnLateInitialize() override {}
    void OnDrawFinished(DrawResult& drawResult) override {
        ++drawingsReceived;
        lastDrawing = &drawResult;
    }
};

// The game manager's object carries the UI manager too; this sample has no result panels.
class SampleUIManager : public Quillbeam::Manager::BaseUIManager {
public:
    static constexpr std::string_view TypeName = "SampleUIManager";
    void OnNextButtonClick() override {}
    void OnRetryButtonClick() override {}
};

// The finger: down on the start area, a slope of `frames` moves across the draw area, then up.
void DrawSlope(Kiln::Engine& engine, int frames) {
    const Kiln::Vec2 start{240, 500};
    engine.Input().Queue({Kiln::InputEventKind::TouchDown, 0, start});
    engine.RunFrames(1);
    Kiln::Vec2 at = start;
    for (int frame = 1; frame <= frames; ++frame) {
        const float t = static_cast<float>(frame) / static_cast<float>(frames);
        at = {start.x + 660 * t, start.y + 250 * t + 450 * t * t};
        engine.Input().Queue({Kiln::InputEventKind::TouchMove, 0, at});
        engine.RunFrames(1);
    }
    engine.Input().Queue({Kiln::InputEventKind::TouchUp, 0, at});
    engine.RunFrames(1);
}

// The stroke's points in the world, as MeshHelper placed its boxes around them.
std::vector<Kiln::Vec3> WorldPoints(const DrawResult& result) {
    const auto& drawing = *result.templateData;
    std::vector<Kiln::Vec3> points;
    for (const Kiln::Vec3& point : drawing.points) {
        const Kiln::Vec3 local = (point - drawing.options.PivotPosition) * drawing.options.WidthMultiply;
        points.push_back(result.Transform().TransformPoint({local.x, local.y, 0}));
    }
    return points;
}

// Where the ball is against the stroke: the gap between them along the normal of the nearest surface
// (below 0: sunk in), found with a probe sphere a unit wider than the ball.
struct Against {
    float gap = INFINITY;
    bool onTop = false;
};

Against BallAgainstStroke(const Kiln::Vec3& centre, float radius, const Kiln::MeshCollider& stroke) {
    constexpr float Reach = 1;
    const auto contact =
        Kiln::Contact::Between(Kiln::Shape::Sphere(centre, radius + Reach), stroke.WorldShape());
    if (!contact) {
        return {};
    }
    const float gap = Reach - contact->depth;
    return {std::abs(gap) < 5e-4f ? 0.0f : gap, contact->normal.y > 0};
}

// What the ball did on the stroke, from the frame it first touched it.
struct Roll {
    float seconds = 0; // until the ball left the stroke's low end, or the time allowed
    bool landed = false;
    bool reachedTheEnd = false;
    bool alwaysOnTop = true;         // the stroke's surface nearest to the ball was always under it
    float deepest = 0;               // the most the ball sank into the stroke
    float highest = 0;               // the widest gap between the ball and the stroke
    std::vector<bool> bridgeTouched; // per bridge, between the boxes of points i and i + 1

    void Record(const Kiln::Vec3& at, const Against& against, const std::vector<Kiln::Vec3>& points) {
        reachedTheEnd = at.x < points.front().x - 0.5f;
        landed = landed || against.gap < 0.01f;
        if (!landed || reachedTheEnd) {
            return;
        }
        alwaysOnTop = alwaysOnTop && against.onTop;
        deepest = std::max(deepest, -against.gap);
        highest = std::max(highest, against.gap);
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            if (at.x > points[i].x + 0.5f && at.x < points[i + 1].x - 0.5f && against.gap < 0.01f) {
                bridgeTouched[i] = true;
            }
        }
    }
    std::size_t BridgesTouched() const {
        return static_cast<std::size_t>(std::count(bridgeTouched.begin(), bridgeTouched.end(), true));
    }
};

// Drops a ball near the stroke's high end and follows it frame by frame down to the low end, printing
// its path every half second.
Roll RollABall(Kiln::Engine& engine, const std::vector<Kiln::Vec3>& points,
               const Kiln::MeshCollider& stroke) {
    constexpr float Radius = 0.4f;
    Kiln::SceneObject& ball = engine.World().CreateObject("Ball");
    // Over the last bridge: the last box's own top is flat, and a ball would rest on it.
    const Kiln::Vec3 lastBridge = (points[points.size() - 2] + points.back()) * 0.5f;
    ball.Transform().SetPosition({lastBridge.x, lastBridge.y + 2, 0});
    ball.AddComponent<Kiln::SphereCollider>().radius = Radius;
    ball.AddComponent<Kiln::Rigidbody>().drag = 1.5f; // so that it does not gather speed without end
    engine.Physics().friction = 0.05f;                // a ball rolls: it loses little to the ground
    fmt::print("  a ball of radius {} dropped near the high end at ({:.2f}, {:.2f})\n", Radius,
               ball.Transform().Position().x, ball.Transform().Position().y);

    Roll roll;
    roll.bridgeTouched.assign(points.size() - 1, false);
    for (int frame = 1; frame <= 60 * 20 && !roll.reachedTheEnd; ++frame) {
        engine.RunFrames(1);
        const Kiln::Vec3 at = ball.Transform().Position();
        const Against against = BallAgainstStroke(at, Radius, stroke);
        roll.seconds = static_cast<float>(engine.World().Time().time);
        roll.Record(at, against, points);
        if (frame % 30 == 0 || roll.reachedTheEnd) {
            fmt::print("    {:5.2f} s: ball at ({:6.2f}, {:6.2f}), gap to the stroke {:.3f}{}\n",
                       roll.seconds, at.x, at.y, against.gap, against.onTop ? "" : " (NOT on top of it)");
        }
    }
    return roll;
}

// Prints what the ball did; true when it stayed on the stroke all the way, over every bridge.
bool Report(const Roll& roll) {
    fmt::print(
        "  {} the stroke's low end after {:.2f} s; from landing on, the ball was on top of the stroke: "
        "{}, sank at most {:.3f} into it and rose at most {:.3f} over it, and rolled over {} of the {} "
        "bridges between the boxes\n",
        roll.reachedTheEnd ? "rolled off" : "did NOT reach", roll.seconds, YesNo(roll.alwaysOnTop),
        roll.deepest, roll.highest, roll.BridgesTouched(), roll.bridgeTouched.size());
    return roll.reachedTheEnd && roll.alwaysOnTop && roll.deepest < 0.05f && roll.highest < 0.25f &&
           roll.BridgesTouched() == roll.bridgeTouched.size();
}

int RunDrawnStroke(const SampleOptions& options) {
    auto engine = MakeSampleEngine(options);
    engine->Registry().Register<Kiln::Animator>();
    engine->Registry().Register<Quillbeam::UI::Game::ProgressBar>();
    engine->Registry().Register<StrokeGround>();
    engine->Registry().Register<SampleDrawGame>();
    engine->Registry().Register<SampleUIManager>();
    engine->Scenes().LoadSceneNow("DrawnStroke");
    engine->RunFrames(1);
    Kiln::World& world = engine->World();
    const DrawCanvas& canvas = *world.FindByName("Draw Canvas")->GetComponent<DrawCanvas>();
    const auto& game = *world.FindByName("Game Manager")->GetComponent<SampleDrawGame>();
    const auto* bar = world.FindByName("Length Left")->GetComponent<Quillbeam::UI::Game::ProgressBar>();
    const auto* line = world.FindByName("Line")->GetComponent<Kiln::LineRenderer>();

    DrawSlope(*engine, 90);
    const int points = line->PositionCount();
    fmt::print(
        "drawn-stroke: a finger drew a slope of {} points (the bar shows {:.0f}% of the length left)\n",
        points, bar->Progress() * 100);
    if (!game.lastDrawing) {
        fmt::print("  NOT as expected: no drawing reached the game manager\n");
        return 1;
    }
    const DrawResult& result = *game.lastDrawing;
    const auto& mesh = *result.GetComponent<Kiln::MeshFilter>()->mesh;
    const auto* collider = result.GetComponent<Kiln::MeshCollider>();
    const std::size_t colliding =
        collider && collider->Triangles() ? collider->Triangles()->TriangleCount() : 0;
    fmt::print("  canvas finished: {}; \"Disappear\" fired {} time; the game was handed {} drawing\n",
               YesNo(canvas.IsFinished()),
               world.FindByName("Draw Canvas")->GetComponent<Kiln::Animator>()->TriggerCount("Disappear"),
               game.drawingsReceived);
    fmt::print(
        "  \"{}\": mesh \"{}\" with {} vertices and {} triangles; its mesh collider collides with {}\n",
        result.Object().Name(), mesh.Name(), mesh.VertexCount(), mesh.Triangles().size() / 3, colliding);

    if (!collider) {
        fmt::print("  NOT as expected: the drawing has no mesh collider\n");
        return 1;
    }

    const bool onTheStroke = Report(RollABall(*engine, WorldPoints(result), *collider));
    const bool asExpected = canvas.IsFinished() && game.drawingsReceived == 1 &&
                            mesh.VertexCount() == 8 * points && colliding == mesh.Triangles().size() / 3 &&
                            onTheStroke;
    fmt::print("  {}\n", asExpected
                             ? "as expected: the ball stayed on the stroke from its high end to its low end"
                             : "NOT as expected");
    return asExpected ? 0 : 1;
}

const SampleRegistration registration{
    "drawn-stroke", "a finger-drawn line turned into ground that a ball rolls along", RunDrawnStroke};

} // namespace
