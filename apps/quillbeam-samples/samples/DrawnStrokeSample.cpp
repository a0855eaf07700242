// A drawn stroke that becomes a body. A scripted finger presses on the canvas's start area and draws a
// hill across the draw area; on release the canvas freezes the line into a drawing, copies the result
// template (Templates/DrawnStroke) under "Drawings", and the result builds its mesh and its collision
// boxes with MeshHelper. The game manager, which implements IDrawableGame, is handed the result; the
// stroke then falls under gravity onto the ground.
#include "Quillbeam/Gameplay/Draw/DrawCanvas.hpp"
#include "Quillbeam/Gameplay/Draw/DrawResult.hpp"
#include "Quillbeam/Interfaces/IDrawableGame.hpp"
#include "Quillbeam/Manager/BaseGameManager.hpp"
#include "SampleEngine.hpp"
#include "animation/Animator.hpp"
#include "physics/BoxCollider.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using Quillbeam::Gameplay::Draw::DrawCanvas;
using Quillbeam::Gameplay::Draw::DrawResult;

// The game's own result: a body in one colour.
class FallingStroke : public DrawResult {
public:
    static constexpr std::string_view TypeName = "FallingStroke";
    Kiln::Color color = Kiln::Colors::White;

    Quillbeam::Helpers::PointsToMeshResult Create() override {
        auto result = DrawResult::Create();
        SetResultMaterial(Kiln::Material("lit", color));
        return result;
    }

    static auto Fields() {
        return std::tuple_cat(DrawResult::Fields(),
                              Kiln::FieldList(Kiln::Field("color", &FallingStroke::color)));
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

// The finger: down on the start area, a hill of `frames` moves across the draw area, then up.
void DrawHill(Kiln::Engine& engine, int frames) {
    const Kiln::Vec2 start{240, 500};
    engine.Input().Queue({Kiln::InputEventKind::TouchDown, 0, start});
    engine.RunFrames(1);
    Kiln::Vec2 at = start;
    for (int frame = 1; frame <= frames; ++frame) {
        const float t = static_cast<float>(frame) / static_cast<float>(frames);
        at = {start.x + 600 * t, start.y + 400 * std::sin(std::numbers::pi_v<float> * t)};
        engine.Input().Queue({Kiln::InputEventKind::TouchMove, 0, at});
        engine.RunFrames(1);
    }
    engine.Input().Queue({Kiln::InputEventKind::TouchUp, 0, at});
    engine.RunFrames(1);
}

// The world height of the lowest collision box's bottom face.
float LowestBoxBottom(const DrawResult& result) {
    float lowest = INFINITY;
    for (const Kiln::BoxCollider* box : result.CollisionBoxes()->GetComponents<Kiln::BoxCollider>()) {
        if (box->Enabled()) {
            lowest = std::min(lowest, box->Bounds().Min().y);
        }
    }
    return lowest;
}

int RunDrawnStroke(const SampleOptions& options) {
    auto engine = MakeSampleEngine(options);
    engine->Registry().Register<Kiln::Animator>();
    engine->Registry().Register<Quillbeam::UI::Game::ProgressBar>();
    engine->Registry().Register<FallingStroke>();
    engine->Registry().Register<SampleDrawGame>();
    engine->Registry().Register<SampleUIManager>();
    engine->Scenes().LoadSceneNow("DrawnStroke");
    engine->RunFrames(1);
    Kiln::World& world = engine->World();
    const DrawCanvas& canvas = *world.FindByName("Draw Canvas")->GetComponent<DrawCanvas>();
    const auto& game = *world.FindByName("Game Manager")->GetComponent<SampleDrawGame>();
    const auto* bar = world.FindByName("Length Left")->GetComponent<Quillbeam::UI::Game::ProgressBar>();
    const auto* line = world.FindByName("Line")->GetComponent<Kiln::LineRenderer>();

    DrawHill(*engine, 90);
    const int points = line->PositionCount();
    const float barAtRelease = bar->Progress();
    fmt::print("drawn-stroke: a finger drew a hill of {} points (the bar shows {:.0f}% of the length left)\n",
               points, barAtRelease * 100);
    if (!game.lastDrawing) {
        fmt::print("  NOT as expected: no drawing reached the game manager\n");
        return 1;
    }
    const DrawResult& result = *game.lastDrawing;
    const auto& mesh = *result.GetComponent<Kiln::MeshFilter>()->mesh;
    const Kiln::Vec3 startedAt = result.Transform().Position();
    fmt::print("  canvas finished: {}; \"Disappear\" fired {} time; the game was handed {} drawing\n",
               YesNo(canvas.IsFinished()),
               world.FindByName("Draw Canvas")->GetComponent<Kiln::Animator>()->TriggerCount("Disappear"),
               game.drawingsReceived);
    fmt::print("  \"{}\": mesh \"{}\" with {} vertices and {} triangles, {} collision boxes\n",
               result.Object().Name(), mesh.Name(), mesh.VertexCount(), mesh.Triangles().size() / 3,
               result.CollisionBoxes()->GetComponents<Kiln::BoxCollider>().size());

    engine->RunSeconds(4);
    const Kiln::Vec3 endedAt = result.Transform().Position();
    const float bottom = LowestBoxBottom(result);
    fmt::print(
        "  fell from ({:.2f}, {:.2f}, {:.2f}) to ({:.2f}, {:.2f}, {:.2f}); lowest box bottom at y {:.3f}\n",
        startedAt.x, startedAt.y, startedAt.z, endedAt.x, endedAt.y, endedAt.z, bottom);
    const bool asExpected = canvas.IsFinished() && game.drawingsReceived == 1 &&
                            mesh.VertexCount() == 8 * points && std::abs(bottom) < 0.05f;
    fmt::print("  {}\n", asExpected ? "as expected: the stroke rests on the ground" : "NOT as expected");
    return asExpected ? 0 : 1;
}

const SampleRegistration registration{
    "drawn-stroke", "a finger-drawn line turned into a body that falls to the ground", RunDrawnStroke};

} // namespace
