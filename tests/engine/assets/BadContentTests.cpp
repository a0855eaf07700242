/*
 * Feeds broken scenes to the loader and checks both the error text and the state of the world
 * afterwards. A table gives each bad scene with the fragments its error must hold; the fixture
 * writes the good scene, templates and asset that the rows refer to. For each row a good scene is
 * loaded first, then the bad one is queued and applied, so that a failure has something to
 * replace. The remaining tests use the immediate load, which throws, and check that a failure
 * leaves no objects behind and does not spoil the next load.
 */
#include "TestContent.hpp"

#include "core/Log.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using KilnTests::ContentDirectory;
using KilnTests::ContentWorld;

// One object named "Runner" with the given components; most rows only need that.
std::string SceneWith(const std::string& components) {
    // The components go between the brackets of Runner's list, so they may be one entry or several
    // parted by commas. The second object, Plain, has no components: it is the target for the row
    // whose reference finds an object but not the component it needs.
    return R"({"version": 1, "objects": [{"id": "runner", "name": "Runner", "components": [)" + components +
           "]}, {\"id\": \"plain\", \"name\": \"Plain\"}]}";
}
// Takes the whole JSON object, braces included. For example {"speed": "fast"} becomes {"type":
// "Mover", "fields": {"speed": "fast"}} in Runner's list.
std::string MoverWith(const std::string& fields) {
    return SceneWith(R"({"type": "Mover", "fields": )" + fields + "}");
}

struct BadScene {
    // Used as the trace label, so a failed check tells which row it belongs to.
    std::string name;
    // Kept as raw text because some rows, such as the one with the NaN literal, are not valid JSON
    // and could not be held as a parsed value.
    std::string scene;
    std::vector<std::string> fragments; // each must appear in the error
};

// Similar rows fail at different stages. 1e999 is too large for a double and is refused by the
// parser with a line and column, while 1e300 parses but is beyond the float range, about 3.4e38,
// and is refused at its field. The nesting row writes 70 brackets, which passes the limit of 64
// even without the objects around them.
const std::vector<BadScene>& BadScenes() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Rows that name Nope rely on no such file being there; rows with Box, BadField, LoopA
    // or Broken need the files written by SetUp.
    static const std::vector<BadScene> rows = {
        {"unknown field",
         MoverWith(R"({"sped": 1})"),
         {"Scenes/Bad.json: object \"Runner\", field \"Mover.sped\": unknown field"}},
        {"wrong type", MoverWith(R"({"speed": "fast"})"), {"Runner", "Mover.speed", "expected a number"}},
        {"wrong vector size",
         MoverWith(R"({"direction": [1, 2]})"),
         {"Mover.direction", "expected an array of 3 numbers"}},
        {"fraction in a whole number",
         SceneWith(R"({"type": "Gate", "fields": {"value": 1.5}})"),
         {"Gate.value", "expected a whole number"}},
        {"whole number out of range",
         SceneWith(R"({"type": "Gate", "fields": {"value": 99999999999}})"),
         {"Gate.value", "out of range"}},
        {"enumeration name outside its cases",
         SceneWith(R"({"type": "Gate", "fields": {"kind": "Divide"}})"),
         {"Runner", "Gate.kind", "expected one of Add, Multiply, got \"Divide\""}},
        {"enumeration name a slip away from a case",
         SceneWith(R"({"type": "Gate", "fields": {"kind": "multipy"}})"),
         {"Gate.kind", "expected one of Add, Multiply, got \"multipy\" (did you mean 'Multiply'?)"}},
        {"enumeration number outside its cases",
         SceneWith(R"({"type": "Gate", "fields": {"kind": 7}})"),
         {"Gate.kind", "expected one of Add, Multiply, got 7"}},
        {"dangling reference",
         MoverWith(R"({"target": {"ref": "nobody"}})"),
         {"Runner", "Mover.target", "dangling reference to \"nobody\""}},
        {"dangling child path",
         MoverWith(R"({"target": {"ref": "runner/Nobody"}})"),
         {"Mover.target", "dangling reference"}},
        {"reference to an object without the component",
         MoverWith(R"({"buddy": {"ref": "plain"}})"),
         {"Mover.buddy", "no component of the expected type"}},
        {"infinite number",
         MoverWith(R"({"speed": 1e999})"),
         {"Scenes/Bad.json: parse error at line 1, column", "number overflow parsing '1e999'"}},
        {"number beyond float range", MoverWith(R"({"speed": 1e300})"), {"Mover.speed", "not finite"}},
        {"huge position",
         R"({"version": 1, "objects": [{"name": "Far", "position": [0, 1e300, 0]}]})",
         {"object \"Far\", field \"position\"", "not finite"}},
        {"NaN literal", MoverWith(R"({"speed": NaN})"), {"Scenes/Bad.json", "line 1, column"}},
        {"deep nesting",
         MoverWith(R"({"path": )" + std::string(70, '[') + std::string(70, ']') + "}"),
         {"Scenes/Bad.json", "nesting deeper than 64"}},
        {"unknown component type",
         SceneWith(R"({"type": "Rocket"})"),
         {"Runner", "components[0]", "unknown component type \"Rocket\"", "known: CameraUser, Gate"}},
        {"component without a type", SceneWith(R"({"fields": {}})"), {"components[0]", "\"type\""}},
        {"unknown component key",
         SceneWith(R"({"type": "Mover", "feilds": {}})"),
         {"components[0].feilds", "unknown key"}},
        {"unknown object key",
         R"({"version": 1, "objects": [{"name": "Typo", "positon": [0, 0, 0]}]})",
         {"object \"Typo\", field \"positon\": unknown key"}},
        {"bad child",
         R"({"version": 1, "objects": [{"name": "Top", "children": [{"name": "Low", "tag": 3}]}]})",
         {"object \"Top/Low\", field \"tag\"", "expected a string"}},
        {"duplicate id", R"({"version": 1, "objects": [{"id": "x"}, {"id": "x"}]})", {"duplicate id \"x\""}},
        {"missing template",
         R"({"version": 1, "objects": [{"template": "Templates/Nope", "id": "t"}]})",
         {"field \"template\"", "missing template \"Templates/Nope\""}},
        {"missing template in a field",
         SceneWith(R"({"type": "Spawner", "fields": {"prefab": {"template": "Templates/Nope"}}})"),
         {"Runner", "Spawner.prefab", "missing template \"Templates/Nope\""}},
        {"bad template",
         R"({"version": 1, "objects": [{"template": "Templates/BadField"}]})",
         {"Scenes/Bad.json",
          "Templates/BadField.json: object \"Broken/Part\", field \"Gate.value\": expected a "
          "whole number"}},
        {"template that contains itself",
         R"({"version": 1, "objects": [{"template": "Templates/LoopA"}]})",
         {"contains itself (Templates/LoopA -> Templates/LoopB -> Templates/LoopA)"}},
        {"override of a missing child",
         R"({"version": 1, "objects": [{"template": "Templates/Box", "overrides": {"Lid": {"Gate": {}}}}]})",
         {"overrides[\"Lid\"]", "has no child \"Lid\""}},
        {"override of a missing component",
         R"({"version": 1, "objects": [{"template": "Templates/Box", "overrides": {"": {"Gate[1]": {}}}}]})",
         {"overrides[\"\"].Gate[1]", "has no component \"Gate[1]\""}},
        {"override of an unknown field",
         R"({"version": 1, "objects": [{"name": "B", "template": "Templates/Box", "overrides": {"": {"Gate": {"valu": 1}}}}]})",
         {"object \"B\", field \"Gate.valu\": unknown field"}},
        {"missing asset",
         SceneWith(R"({"type": "CameraUser", "fields": {"state": "Camera States/Nope"}})"),
         {"CameraUser.state", "missing asset \"Camera States/Nope\""}},
        {"bad asset",
         SceneWith(R"({"type": "CameraUser", "fields": {"states": {"Normal": "Camera States/Broken"}}})"),
         {"Scenes/Bad.json: object \"Runner\", field \"CameraUser.states.Normal\": Camera "
          "States/Broken.json, "
          "field \"smoothTime\": expected a number"}},
        {"asset path leaving the root",
         SceneWith(R"({"type": "CameraUser", "fields": {"state": "../secret"}})"),
         {"CameraUser.state", "resource path \"../secret\" is refused"}},
        {"objects not a list",
         R"({"version": 1, "objects": {}})",
         {"field \"objects\"", "expected an array"}},
        {"no objects", R"({"version": 1})", {"\"objects\""}},
        {"newer format", R"({"version": 2, "objects": []})", {"Scenes/Bad.json", "newer than this program"}},
        {"no format version", R"({"objects": []})", {"Scenes/Bad.json", "no format \"version\""}},
    };
    return rows;
}

class BadContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Holds exactly one object, which the object counts in the later tests depend on.
        directory.WriteFile("Scenes/Good.json", R"({"version": 1, "objects": [{"name": "Good",
            "components": [{"type": "Journal", "fields": {"label": "good"}}]}]})");
        // One Gate and no children: this is why an override of the child "Lid" or of a second
        // Gate, written "Gate[1]", has nothing to apply to.
        directory.WriteFile("Templates/Box.json",
                            R"({"version": 1, "object": {"name": "Box", "components": [{"type": "Gate"}]}})");
        // The wrong value sits in a child, so the error has to give the path inside the template,
        // "Broken/Part", and not just its top object.
        directory.WriteFile("Templates/BadField.json", R"({"version": 1, "object": {"name": "Broken",
            "children": [{"name": "Part", "components": [{"type": "Gate", "fields": {"value": "x"}}]}]}})");
        // LoopA contains LoopB, which contains LoopA again. Neither file is wrong alone, so the
        // fault appears only when the templates are followed.
        directory.WriteFile(
            "Templates/LoopA.json",
            R"({"version": 1, "object": {"name": "A", "children": [{"template": "Templates/LoopB"}]}})");
        directory.WriteFile(
            "Templates/LoopB.json",
            R"({"version": 1, "object": {"name": "B", "children": [{"template": "Templates/LoopA"}]}})");
        // The asset parses, but its number field holds a list. The row that uses it expects the
        // scene, the object, the field and then this file in one message.
        directory.WriteFile("Camera States/Broken.json", R"({"version": 1, "fields": {"smoothTime": [1]}})");
    }

    // Must stay above content, which is constructed from its path.
    ContentDirectory directory;
    ContentWorld content{directory.Path()};
};

TEST_F(BadContentTest, EveryBadSceneFailsClearlyAndLeavesAnEmptyConsistentWorld) {
    for (const BadScene& row : BadScenes()) {
        SCOPED_TRACE(row.name);
        // Gives each row the same start. From the second row on it also shows that a good scene
        // still loads after the failure before it.
        content.scenes.LoadSceneNow("Good");
        // A reference that tests false once its object is destroyed, so it can be checked after
        // the failed load without touching the old object.
        const Kiln::ObjectRef previous = content.world.Roots().at(0);
        // Overwrites the file of the row before, so the loader has to read the scene again on each
        // load.
        directory.WriteFile("Scenes/Bad.json", row.scene);

        // Starts after the good scene has loaded, so the error count below belongs to the bad
        // scene alone.
        Kiln::LogCapture capture;
        // Only queues the load. ApplyPendingLoad carries it out and reports failure by returning
        // false and keeping the message in LastError, where LoadSceneNow throws.
        content.scenes.LoadScene("Bad");
        EXPECT_FALSE(content.scenes.ApplyPendingLoad());
        // Must stop the test if there is no error, because the next line dereferences it.
        ASSERT_TRUE(content.scenes.LastError());
        const std::string& error = *content.scenes.LastError();
        for (const std::string& fragment : row.fragments) {
            EXPECT_NE(error.find(fragment), std::string::npos)
                << "missing \"" << fragment << "\" in: " << error;
        }
        EXPECT_EQ(capture.Count(Kiln::LogLevel::Error), 1) << "one clear error";
        EXPECT_TRUE(capture.Contains(error, Kiln::LogLevel::Error));
        EXPECT_FALSE(previous) << "the previous scene is destroyed";
        EXPECT_TRUE(content.world.Roots().empty()) << "nothing half-built stays";
        // The good scene was active before, but its objects are gone, so its name must not remain.
        EXPECT_EQ(content.scenes.ActiveScene(), "");
    }
}

TEST_F(BadContentTest, NoPartOfAFailedTemplateStaysInTheWorld) {
    content.scenes.LoadSceneNow("Good");
    const std::size_t before = content.world.ObjectCount();
    // Extra is sound and stands before the failing template, so the failure must also undo an
    // object that has nothing wrong with it.
    directory.WriteFile("Scenes/Bad.json", R"({"version": 1, "objects": [{"name": "Extra"},
        {"template": "Templates/BadField"}]})");
    EXPECT_THROW(content.scenes.LoadSceneNow("Bad"), Kiln::ContentError);
    // Neither Extra nor the template's Broken and Part may add to the count; any of them left over
    // would make it higher than before - 1.
    EXPECT_EQ(content.world.ObjectCount(), before - 1) << "only the good scene's one object is gone";
    // A good template is kept and shared: both loads give the same object, even after another
    // template has failed.
    EXPECT_EQ(content.scenes.Templates().Load("Templates/Box"),
              content.scenes.Templates().Load("Templates/Box"));
    // BadField has already failed once within the scene, so this second throw shows that no
    // half-read template was stored under its path.
    EXPECT_THROW(content.scenes.Templates().Load("Templates/BadField"), Kiln::ContentError)
        << "a bad template is never kept, and is reported each time";
}

TEST_F(BadContentTest, AFailedLoadLeavesTheWorldReadyForTheNext) {
    directory.WriteFile("Scenes/Bad.json", MoverWith(R"({"speed": "fast"})"));
    // This pointer lies outside the fixture, so a value left by an earlier test in the same
    // process would still be there.
    KilnTests::journal = nullptr;
    EXPECT_THROW(content.scenes.LoadSceneNow("Bad"), Kiln::ContentError);
    content.scenes.LoadSceneNow("Good");
    EXPECT_EQ(content.world.Roots().size(), 1u);
    // The lookup by name and the list of roots must agree on the one object, with no trace of
    // Runner or Plain from the failed scene.
    EXPECT_EQ(content.world.FindByName("Good"), content.world.Roots()[0]);
    // Runs the steps of a whole frame, first-frame work before the frame and removal last. Objects
    // of the failed scene still waiting to start or to be removed would come up here, and the
    // count must still be 1 afterwards.
    content.world.RunFirstFrameSteps();
    content.world.RunFrame();
    content.world.FlushDestroyed();
    EXPECT_EQ(content.world.ObjectCount(), 1u);
}

} // namespace
