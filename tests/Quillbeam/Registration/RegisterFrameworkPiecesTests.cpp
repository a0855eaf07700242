/*
 * Loads one scene that uses the framework's components with settings written in JSON, then reads
 * some of those settings back from the live objects. It goes on to copy the canvas's result
 * template and build a mesh from the saved drawing that the copy names by path. All files have to
 * be written, and the test's own component registered, before the scene is loaded.
 */
#include "Quillbeam/Gameplay/Draw/DrawCanvas.hpp"
#include "Quillbeam/Gameplay/Draw/DrawResult.hpp"
#include "Quillbeam/Gameplay/SoftBody.hpp"
#include "Quillbeam/Gameplay/World/TaskCollider.hpp"
#include "Quillbeam/Support/PiecesEngine.hpp"

#include <gtest/gtest.h>

namespace {

// A minimal subclass that lets the template carry a DrawResult. TypeName matches the "type"
// written in Templates/Saved.json.
class SavedStroke : public Quillbeam::Gameplay::Draw::DrawResult {
public:
    static constexpr std::string_view TypeName = "SavedStroke";
};

} // namespace

TEST(RegisterFrameworkPiecesTest, EveryPieceLoadsFromContentWithItsSettings) {
    PiecesTesting::PiecesEngine pieces;
    pieces.Engine().Registry().Register<SavedStroke>();
    pieces.Write("Drawings/Zigzag.json", R"({"version": 1, "fields": {
        "options": {"PivotPosition": [0, 0, 0], "WidthMultiply": 0.5, "SkipStep": 1},
        "points": [[0, 0, 0], [4, 0, 0], [4, 4, 0]]}})");
    // References start from an object's id and continue by child name, so "canvas/Area" is the
    // child "Area" of the object with id "canvas".
    pieces.Write("Scenes/Pieces.json", R"({"version": 1, "objects": [
        {"name": "Volume", "components": [{"type": "BoxCollider"},
            {"type": "TaskCollider", "fields": {"onlyTriggerOnce": true, "onlyTriggerTags": true,
                                                "triggerTags": ["Player"]}}]},
        {"name": "Jelly", "components": [{"type": "MeshFilter", "fields": {"mesh": "Box"}}, {"type": "MeshRenderer"},
            {"type": "SoftBody", "fields": {"intensity": 0.5, "mass": 2, "stiffness": 0.3, "damping": 0.9}}]},
        {"id": "canvas", "name": "Canvas", "components": [{"type": "Canvas"}, {"type": "UIRaycaster"},
            {"type": "DrawCanvas", "fields": {"drawResultPrefab": {"template": "Templates/Saved"},
                "_drawResultTargetRoot": {"ref": "canvas"}, "_drawArea": {"ref": "canvas/Area"},
                "_lineRenderer": {"ref": "canvas/Line"}, "_hasDrawStartArea": false, "minNeedPoint": 3,
                "maxPoint": 0, "widthMultiply": 0.02, "skipPointStep": 2}}],
         "children": [{"name": "Area", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
                      {"name": "Line", "components": [{"type": "LineRenderer"}]}]}]})");
    pieces.Write("Templates/Saved.json", R"({"version": 1, "object": {"name": "Saved", "components": [
        {"type": "MeshFilter"}, {"type": "MeshRenderer"},
        {"type": "SavedStroke", "fields": {"templateData": "Drawings/Zigzag"}}]}})");
    // The template is written after the scene that names it, which works because both are on disk
    // by now.
    pieces.Engine().Scenes().LoadSceneNow("Pieces");
    Kiln::World& world = pieces.World();

    const auto* volume = world.FindByName("Volume")->GetComponent<Quillbeam::Gameplay::World::TaskCollider>();
    EXPECT_TRUE(volume->onlyTriggerOnce && volume->onlyTriggerTags);
    EXPECT_EQ(volume->triggerTags, std::vector<std::string>{"Player"});
    const auto* jelly = world.FindByName("Jelly")->GetComponent<Quillbeam::Gameplay::SoftBody>();
    EXPECT_EQ(jelly->damping, 0.9f);
    const auto* canvas = world.FindByName("Canvas")->GetComponent<Quillbeam::Gameplay::Draw::DrawCanvas>();
    EXPECT_EQ(canvas->skipPointStep, 2);
    // The scene gives the canvas no progress bar, and it still has to load without one.
    EXPECT_FALSE(canvas->HasProgressBar());

    // A saved drawing named by path builds like a drawn one.
    Kiln::SceneObject& copy = world.Copy(*canvas->drawResultPrefab);
    auto* saved = copy.GetComponent<SavedStroke>();
    // Stops here if the path didn't resolve, before Create works from the drawing.
    ASSERT_TRUE(saved->templateData);
    const auto built = saved->Create();
    // The drawing's own options apply: its width of 0.5 turns (4, 4, 0) into (2, 2, 0). The
    // canvas's skipPointStep of 2 would have dropped the middle point, and its widthMultiply of
    // 0.02 would have given far smaller distances.
    EXPECT_EQ(built.Points, (std::vector<Kiln::Vec3>{{0, 0, 0}, {2, 0, 0}, {2, 2, 0}}));
}
