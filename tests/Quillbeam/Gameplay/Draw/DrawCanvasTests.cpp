/*
 * Simulated pointer strokes are run through a DrawCanvas on a headless screen, covering where a
 * stroke may start, how its points are spaced, when it is lost and what a finished one produces.
 * Build() wires up a canvas with its areas, line, progress bar and result prefab. Press, MoveTo
 * and Release each send one event and run one frame, and Draw() chains them into a stroke. Tests
 * then inspect the line renderer, the spawned results, the animator trigger and the game manager.
 * A manager is created before the canvas where a test needs one.
 */
#include "Quillbeam/Gameplay/Draw/DrawCanvas.hpp"
#include "Quillbeam/Gameplay/Draw/DrawResult.hpp"
#include "Quillbeam/Interfaces/IDrawableGame.hpp"
#include "Quillbeam/Manager/BaseGameManager.hpp"
#include "Quillbeam/Support/PiecesEngine.hpp"
#include "ui/Canvas.hpp"
#include "ui/Image.hpp"

#include <gtest/gtest.h>

#include <vector>

using PiecesTesting::SetField;
using Quillbeam::Gameplay::Draw::DrawCanvas;
using Quillbeam::Gameplay::Draw::DrawResult;
using Quillbeam::UI::Game::ProgressBar;

namespace {

// Adds nothing of its own; it goes on the prefab and is found again through its base type.
class StrokeResult : public DrawResult {};

class DrawGame : public Quillbeam::Manager::BaseGameManager, public Quillbeam::Interfaces::IDrawableGame {
public:
    void OnInitialize() override {}
    void OnLateInitialize() override {}
    void OnDrawFinished(DrawResult& drawResult) override { finished.push_back(&drawResult); }

    // Holds the results in the order they were reported, without owning them.
    std::vector<DrawResult*> finished;
};

// A game manager that does not implement IDrawableGame, for the case where a finished stroke has
// nobody to be handed to.
class PlainGame : public Quillbeam::Manager::BaseGameManager {
public:
    void OnInitialize() override {}
    void OnLateInitialize() override {}
};

// On the headless 1080 x 1920 screen, one canvas unit is one pixel:
//   draw area  x 140..940, y 460..1460
//   start area x 440..640, y 360..560 (it reaches below the draw area)
class DrawCanvasTest : public ::testing::Test {
protected:
    static constexpr Kiln::Vec2 Start{540, 500}; // in both areas

    DrawCanvas& Build(bool hasStartArea = true, int maxPoint = 128) {
        Kiln::World& world = pieces.World();
        // Creation and wiring share one batch, so the references and limits are all set before it
        // ends and the first frame runs.
        world.BeginBatch();
        Kiln::SceneObject& root = world.CreateObject("Canvas");
        root.AddComponent<Kiln::Canvas>();
        root.AddComponent<Kiln::UIRaycaster>();
        animator = &root.AddComponent<Kiln::Animator>();
        DrawCanvas& canvas = root.AddComponent<DrawCanvas>();
        Kiln::RectTransform& area = Area(root, "Draw Area", {800, 1000}, {0, 0});
        // Offsets count from the screen centre (540, 960): 500 lower gives y 460, and half of 200
        // on either side gives 360..560. The overlap with the draw area is y 460..560.
        Kiln::RectTransform& start = Area(root, "Start Area", {200, 200}, {0, -500});
        line = &world.CreateObject("Line", &root.Transform()).AddComponent<Kiln::LineRenderer>();
        progress = &world.CreateObject("Progress", &root.Transform()).AddComponent<ProgressBar>();
        results = &world.CreateObject("Results");

        Kiln::SceneObject& prefab = world.CreateTemplate("Stroke");
        prefab.AddComponent<Kiln::MeshFilter>();
        prefab.AddComponent<Kiln::MeshRenderer>();
        prefab.AddComponent<StrokeResult>();

        canvas.drawResultPrefab = &prefab;
        canvas.maxPoint = maxPoint;
        // Fields are addressed by name, so renaming one in DrawCanvas means changing the string
        // here too.
        SetField(canvas, "_drawResultTargetRoot", Kiln::ObjectRef(results));
        SetField(canvas, "_drawArea", Kiln::Ref<Kiln::RectTransform>(&area));
        SetField(canvas, "_drawStartArea", Kiln::Ref<Kiln::RectTransform>(&start));
        SetField(canvas, "_hasDrawStartArea", hasStartArea);
        SetField(canvas, "_lineRenderer", Kiln::Ref<Kiln::LineRenderer>(line));
        SetField(canvas, "_progressBar", Kiln::Ref<ProgressBar>(progress));
        world.EndBatch();
        pieces.Engine().RunFrames(1);
        return canvas;
    }
    template <class Game>
    Game& Manager() {
        Game& game = pieces.World().CreateObject("Game Manager").AddComponent<Game>();
        // This frame lets the manager start before the test goes on to build the canvas.
        pieces.Engine().RunFrames(1);
        return game;
    }

    void Press(Kiln::Vec2 at) { Send(Kiln::InputEventKind::PointerDown, at); }
    void MoveTo(Kiln::Vec2 at) { Send(Kiln::InputEventKind::PointerMove, at); }
    void Release(Kiln::Vec2 at) { Send(Kiln::InputEventKind::PointerUp, at); }
    // A press at Start, then `points` frames moving up by `spacing`, each laying a point; returns where
    // the pointer is. The pointer stays down.
    Kiln::Vec2 Draw(int points, float spacing = 10) {
        Press(Start);
        Kiln::Vec2 at = Start;
        // One frame runs per move and the default spacing of 10 exceeds the required 8, so the
        // number of moves equals the number of points. A smaller spacing needs
        // distanceBetweenPoints lowered first.
        for (int i = 0; i < points; ++i) {
            at.y += spacing;
            MoveTo(at);
        }
        return at;
    }
    int Points() const { return line->PositionCount(); }
    int Results() const { return results->Transform().ChildCount(); }

    PiecesTesting::PiecesEngine pieces;
    Kiln::Animator* animator = nullptr;
    Kiln::LineRenderer* line = nullptr;
    ProgressBar* progress = nullptr;
    Kiln::SceneObject* results = nullptr;

private:
    Kiln::RectTransform& Area(Kiln::SceneObject& root, const char* name, Kiln::Vec2 size, Kiln::Vec2 at) {
        Kiln::SceneObject& object = pieces.World().CreateObject(name, &root.Transform());
        Kiln::RectTransform& rect = object.AddComponent<Kiln::RectTransform>();
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(at);
        object.AddComponent<Kiln::Image>();
        return rect;
    }
    // Running a frame for each event keeps a press and a move from falling into the same frame,
    // which the point counts depend on.
    void Send(Kiln::InputEventKind kind, Kiln::Vec2 at) {
        pieces.Engine().Input().Queue({kind, 0, at});
        pieces.Engine().RunFrames(1);
    }
};

struct LengthCase {
    int points;
    bool kept;
};

class DrawCanvasLength : public DrawCanvasTest, public ::testing::WithParamInterface<LengthCase> {};

} // namespace

TEST_P(DrawCanvasLength, AReleaseKeepsAStrokeOfAtLeastMinNeedPoint) {
    DrawCanvas& canvas = Build();
    // The release happens where the last point was laid, so it adds none and the count stays
    // exact.
    Release(Draw(GetParam().points));
    EXPECT_EQ(canvas.IsFinished(), GetParam().kept);
    EXPECT_FALSE(canvas.IsDrawing());
    EXPECT_EQ(Results(), GetParam().kept ? 1 : 0);
    // A dropped stroke clears the line, while a kept one leaves its points in place.
    EXPECT_EQ(Points(), GetParam().kept ? GetParam().points : 0);
}

// The two values sit on either side of the default minimum of 24 points.
INSTANTIATE_TEST_SUITE_P(Defaults, DrawCanvasLength,
                         ::testing::Values(LengthCase{23, false}, LengthCase{24, true}));

TEST_F(DrawCanvasTest, ThePressFrameLaysNoPointAndPointsNeedTheirSpacing) {
    DrawCanvas& canvas = Build();
    Press(Start);
    EXPECT_TRUE(canvas.IsDrawing());
    EXPECT_EQ(Points(), 0);
    pieces.Engine().RunFrames(1); // held in place: far from (0, 0), where the canvas began
    ASSERT_EQ(Points(), 1);
    EXPECT_EQ(line->GetPosition(0), Kiln::Vec3(540, 500, -1));

    // Distance is measured from the last laid point at y 500, not from the previous pointer
    // position. Otherwise steps of 3 pixels would never add up to the required 8.
    const float small[] = {503, 506, 509};
    for (const float y : small) {
        MoveTo({540, y});
    }
    EXPECT_EQ(Points(), 2); // at 9 pixels of travel, not at 3 or 6
    MoveTo({540, 517});     // exactly 8 pixels is enough
    EXPECT_EQ(Points(), 3);
    EXPECT_EQ(line->GetPosition(2), Kiln::Vec3(540, 517, -1));
}

TEST_F(DrawCanvasTest, LeavingBothAreasLosesTheStrokeUntilANewPress) {
    DrawCanvas& canvas = Build();
    Draw(5);
    // x 50 is left of both areas, the nearer of which begins at 140.
    MoveTo({50, 1000});
    EXPECT_EQ(Points(), 0);
    EXPECT_FALSE(canvas.IsDrawing());
    MoveTo({540, 1000}); // back inside, still held: nothing
    EXPECT_EQ(Points(), 0);
    Release({540, 1000});
    EXPECT_EQ(Results(), 0);
    EXPECT_FALSE(canvas.IsFinished());
}

TEST_F(DrawCanvasTest, MovingOntoTheStartAreaKeepsTheStroke) {
    Build();
    Draw(3);
    // y 400 is under the draw area's edge at 460 but within the start area, so the stroke survives
    // and even gains a point.
    MoveTo({540, 400}); // below the draw area, on the start area
    EXPECT_EQ(Points(), 4);
}

TEST_F(DrawCanvasTest, APressMustLandOnTheStartArea) {
    DrawCanvas& canvas = Build();
    Press({540, 1000}); // inside the draw area only
    EXPECT_FALSE(canvas.IsDrawing());
    // Far enough to lay a point, had the press begun a stroke.
    MoveTo({540, 1020});
    EXPECT_EQ(Points(), 0);
}

TEST_F(DrawCanvasTest, WithoutAStartAreaAStrokeStartsAnywhereInTheDrawArea) {
    DrawCanvas& canvas = Build(false);
    Press({540, 400}); // on the (unused) start area only
    EXPECT_FALSE(canvas.IsDrawing());
    Release({540, 400});
    Press({540, 1000});
    EXPECT_TRUE(canvas.IsDrawing());
    MoveTo({540, 400}); // the start area no longer keeps a stroke either
    EXPECT_FALSE(canvas.IsDrawing());
}

TEST_F(DrawCanvasTest, TheLineStopsAtMaxPointPlusOneAndTheBarShowsWhatIsLeft) {
    DrawCanvas& canvas = Build();
    // The tighter spacing keeps the whole stroke on the draw area: 182 moves of 2 pixels end at y
    // 864, whereas moves of 10 would run past the top edge at 1460.
    canvas.distanceBetweenPoints = 2;
    EXPECT_FLOAT_EQ(progress->Progress(), 1);
    Kiln::Vec2 at = Draw(32, 2);
    // 32 of 128 points are used, which leaves 1 - 32 / 128 = 0.75.
    EXPECT_FLOAT_EQ(progress->Progress(), 0.75f);
    for (int i = 0; i < 150; ++i) {
        at.y += 2;
        MoveTo(at);
    }
    // 182 moves were made but only 128 + 1 points are kept. The extra point does not push the bar
    // below zero, and reaching the limit does not end the stroke.
    EXPECT_EQ(Points(), 129);
    EXPECT_FLOAT_EQ(progress->Progress(), 0);
    EXPECT_TRUE(canvas.IsDrawing());
}

TEST_F(DrawCanvasTest, WithMaxPointZeroTheLineHasNoLimitAndTheBarIsLeftAlone) {
    DrawCanvas& canvas = Build(true, 0);
    EXPECT_FALSE(canvas.HasProgressBar());
    // An arbitrary value that drawing would overwrite if the bar were still in use.
    progress->SetProgress(0.42f);
    canvas.distanceBetweenPoints = 2;
    Draw(200, 2);
    EXPECT_EQ(Points(), 200);
    EXPECT_FLOAT_EQ(progress->Progress(), 0.42f);
}

TEST_F(DrawCanvasTest, AFinishedStrokeBecomesAResultThatTheDrawableGameIsGiven) {
    DrawGame& game = Manager<DrawGame>();
    DrawCanvas& canvas = Build();
    canvas.widthMultiply = 0.5f;
    canvas.skipPointStep = 2;
    Release(Draw(30));

    ASSERT_EQ(Results(), 1);
    auto* result = results->Transform().Child(0)->Object().GetComponent<DrawResult>();
    ASSERT_TRUE(result && result->templateData);
    // The result receives all 30 points; skipPointStep thins out only the mesh.
    EXPECT_EQ(result->templateData->points, line->Positions());
    // The pivot matches the first laid point, one spacing of 10 above the press at y 500.
    EXPECT_EQ(result->templateData->options.PivotPosition, Kiln::Vec3(540, 510, -1));
    EXPECT_EQ(result->templateData->options.WidthMultiply, 0.5f);
    EXPECT_EQ(result->templateData->options.SkipStep, 2);
    // Every second of 30 points gives 15, with 8 vertices for each.
    EXPECT_EQ(result->GetComponent<Kiln::MeshFilter>()->mesh->VertexCount(), 15 * 8);
    EXPECT_EQ(animator->TriggerCount("Disappear"), 1);
    EXPECT_EQ(game.finished, (std::vector<DrawResult*>{result}));

    // One stroke per canvas: more input does nothing.
    Release(Draw(30));
    EXPECT_EQ(Results(), 1);
    EXPECT_EQ(Points(), 30);
    EXPECT_EQ(animator->TriggerCount("Disappear"), 1);
    EXPECT_EQ(game.finished.size(), 1u);
}

TEST_F(DrawCanvasTest, AGameManagerThatDoesNotDrawIsNotTold) {
    Manager<PlainGame>();
    // Without a drawable manager, the stroke still finishes, spawns its result and fires the
    // trigger.
    DrawCanvas& canvas = Build();
    Release(Draw(24));
    EXPECT_TRUE(canvas.IsFinished());
    EXPECT_EQ(Results(), 1);
    EXPECT_EQ(animator->TriggerCount("Disappear"), 1);
}

TEST_F(DrawCanvasTest, WithMinNeedPointZeroATapIsDroppedAndOnePointIsKept) {
    DrawCanvas& canvas = Build();
    canvas.minNeedPoint = 0;
    // A press and release in place lays no point, and a stroke without points is dropped even when
    // the minimum is zero.
    Press(Start);
    Release(Start);
    EXPECT_FALSE(canvas.IsFinished());
    EXPECT_EQ(Results(), 0);

    // The dropped tap did not use up the canvas, so a new stroke can still finish. Its single
    // point yields a mesh of 8 vertices.
    Release(Draw(1));
    EXPECT_TRUE(canvas.IsFinished());
    ASSERT_EQ(Results(), 1);
    EXPECT_EQ(results->Transform().Child(0)->Object().GetComponent<Kiln::MeshFilter>()->mesh->VertexCount(),
              8);
}

TEST_F(DrawCanvasTest, AStrokeStartsCountingFromWhereTheLastOneLaidItsPoint) {
    Build();
    Release(Draw(3)); // too short: cleared; the last point was at y 530
    // Only 3 pixels from the old point at y 530, so holding still lays nothing. At 538 the
    // distance reaches 8 and the first point appears. The remembered position outlives the cleared
    // line.
    Press({540, 533});
    pieces.Engine().RunFrames(1);
    EXPECT_EQ(Points(), 0);
    MoveTo({540, 538});
    EXPECT_EQ(Points(), 1);
}

TEST_F(DrawCanvasTest, DisableDeactivatesTheCanvas) {
    DrawCanvas& canvas = Build();
    // The component sits on the root canvas object, so the areas, line and bar below it go
    // inactive too, while the separate results object does not.
    canvas.Disable();
    EXPECT_FALSE(canvas.Object().ActiveSelf());
}
