/*
 * Runs the content validator over the fixture content and over copies with something changed, and
 * checks the problems it reports. Most cases come from a table: each edits a fresh copy as JSON,
 * has the validator read that folder, and searches the joined problem texts for the expected
 * words. The helpers that find what to edit throw when it is not there, so a renamed fixture
 * object shows up as a failed test instead of an edit that does nothing. Further tests cover sound
 * content, values at their limits and several problems in one run.
 */
#include "Varnholt/Tools/FixtureContent.hpp"
#include "Varnholt/Tools/Validator.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Varnholt::Tools {
namespace {

using VarnholtToolsTests::FixtureCopy;
using Json = nlohmann::json;

// Joins the problems, one to a line, both for searching and for the message of a failed check.
std::string AllText(const std::vector<ContentProblem>& problems) {
    std::string text;
    for (const ContentProblem& problem : problems) {
        text += problem.Text() + "\n";
    }
    return text;
}

TEST(Validator, TheFixtureContentIsSound) {
    Validator validator(VarnholtToolsTests::FixtureContentFolder());
    const auto problems = validator.Run();
    EXPECT_TRUE(problems.empty()) << AllText(problems);
    EXPECT_EQ(validator.LevelCount(), 3);
}

// A copy of a level saved beside the others but not added to the game manager's list.
TEST(Validator, WarnsOfALevelFileTheSceneDoesNotList) {
    FixtureCopy copy;
    // The copied file is itself a sound level, so the one problem left to find is that no list
    // names it.
    std::filesystem::copy_file(copy.Folder() / "Templates/Level 3.json",
                               copy.Folder() / "Templates/Level 4.json");
    Validator validator(copy.Folder());
    const auto problems = validator.Run();
    ASSERT_EQ(problems.size(), 1u) << AllText(problems);
    // The flag also shows in the text, which then begins with "warning: " before the file name.
    EXPECT_TRUE(problems.front().warning);
    EXPECT_EQ(problems.front().Text(), "warning: Templates/Level 4.json: a level the game never plays: "
                                       "GameManager.levels in Scenes/Game.json does not list it");
}

// Empty parts are left out together with their punctuation: a problem with only a file reads
// "file: message", and one with no place at all is the bare message.
TEST(ContentProblem, ReadsLikeTheLoadersErrors) {
    EXPECT_EQ(
        (ContentProblem{"Templates/Level 1.json", "Level 1/Gate", "BoxCollider.size", "too thin"}).Text(),
        "Templates/Level 1.json: object \"Level 1/Gate\", field \"BoxCollider.size\": too thin");
    EXPECT_EQ((ContentProblem{"Scenes/Game.json", "", "", "no GameManager"}).Text(),
              "Scenes/Game.json: no GameManager");
    EXPECT_EQ((ContentProblem{"", "", "", "as the loader said"}).Text(), "as the loader said");
}

// One broken thing in a copy of the fixture, and the line the validator must print for it.
struct Breakage {
    // This also becomes the test's name, so it must be unique in the table and made of letters and
    // digits without spaces.
    const char* name;
    // The path inside the content folder, without the .json ending, as FixtureCopy's Edit is given
    // it throughout.
    const char* file;
    // Changes the parsed file in place, which is why the helpers below return references and not
    // copies.
    std::function<void(Json&)> edit;
    // Any part of the output will do, since the test only searches for it: an entry may begin
    // after the file name or stop before the message ends.
    std::string expected;
};

// Finds the first component of the given type and returns a reference into the document, so that
// changes through it reach the file. It throws when there is none, where indexing by a missing key
// would quietly add one.
Json& Component(Json& object, const std::string& type) {
    for (Json& component : object["components"]) {
        if (component["type"] == type) {
            return component;
        }
    }
    throw std::runtime_error("no " + type);
}

// Searches the scene's top level only; a nested object has to be reached through its parent's
// children. The default given to value() lets objects without a name be passed over.
Json& SceneObject(Json& scene, const std::string& name) {
    for (Json& object : scene["objects"]) {
        if (object.value("name", "") == name) {
            return object;
        }
    }
    throw std::runtime_error("no " + name);
}

// Searches the direct children of the level's root object. What it returns can be an instance of a
// template, whose component fields are then changed with Override.
Json& LevelChild(Json& level, const std::string& name) {
    for (Json& child : level["object"]["children"]) {
        if (child.value("name", "") == name) {
            return child;
        }
    }
    throw std::runtime_error("no " + name);
}

// Changes a field for one instance and leaves its template alone. Indexing creates the steps of
// the path that are missing, so the instance need not have overrides beforehand.
void Override(Json& instance, const std::string& type, const std::string& field, const Json& value) {
    instance["overrides"][""][type][field] = value;
}

class ValidatorFinds : public testing::TestWithParam<Breakage> {};

// Other problems in the output do not fail the test, because one edit can break more than one
// rule.
TEST_P(ValidatorFinds, TheProblemWithItsFileObjectAndField) {
    FixtureCopy copy;
    copy.Edit(GetParam().file, GetParam().edit);
    Validator validator(copy.Folder());
    const std::string text = AllText(validator.Run());
    EXPECT_NE(text.find(GetParam().expected), std::string::npos) << text;
}

// Each entry makes one edit. When that edit is to a template, the problem may be reported at an
// instance in a level: the gift box range is changed in Templates/Box but expected at "Level
// 3/Objective/Breakable".
const Breakage Breakages[] = {
    {"MissingCameraState", "Varnholt/Resources/GameData",
     [](Json& j) { j["fields"]["cameraStates"].erase("PrepareObjective"); },
     "Varnholt/Resources/GameData.json: field \"GameData.cameraStates.PrepareObjective\": the camera state "
     "\"PrepareObjective\" is missing"},
    {"FramingStateWithoutDistance", "Camera States/Objective",
     [](Json& j) { j["fields"]["maxZoomDistance"] = 0; },
     "Camera States/Objective.json: field \"CameraStateData.maxZoomDistance\": a framing state needs"},
    {"NoSpeed", "Varnholt/Resources/GameData", [](Json& j) { j["fields"]["playerSettings"]["speed"] = 0; },
     "field \"GameData.playerSettings.speed\": the forward speed must be above 0"},
    {"ToothWithoutTeeth", "Templates/Tooth", [](Json& j) { j["object"]["components"] = Json::array(); },
     "Templates/Tooth.json: object \"Tooth\": the tooth template needs a Teeth"},
    {"NoLevels", "Scenes/Game",
     [](Json& j) { Component(SceneObject(j, "Game"), "GameManager")["fields"]["levels"] = Json::array(); },
     "Scenes/Game.json: object \"Game\", field \"GameManager.levels\": the list is empty"},
    {"NoSkies", "Scenes/Game",
     [](Json& j) {
         // The field stays and only its contents go, so this tests the rule on length and not a
         // missing field.
         Component(SceneObject(j, "Game"), "GameManager")["fields"]["skyboxColors"] = Json::array();
     },
     "field \"GameManager.skyboxColors\": the list is empty"},
    {"GameManagerWithoutUIManager", "Scenes/Game",
     [](Json& j) { SceneObject(j, "Game")["components"].erase(0); },
     "Scenes/Game.json: object \"Game\": GameManager requires a BaseUIManager on the same object"},
    {"PlayerUntagged", "Scenes/Game", [](Json& j) { SceneObject(j, "Player")["tag"] = "Untagged"; },
     "object \"Player\", field \"tag\": the player is tagged \"Untagged\", not \"Player\""},
    {"UnknownSprite", "Templates/UI Coin",
     [](Json& j) { Component(j["object"], "Image")["fields"]["sprite"] = "coinn"; },
     "Templates/UI Coin.json: object \"UI Coin\", field \"Image.sprite\": unknown sprite \"coinn\" (the "
     "sprites are: "},
    {"NoCorridor", "Scenes/Game",
     [](Json& j) { Component(SceneObject(j, "Player"), "PlayerMovement")["fields"]["maxDistanceX"] = 0; },
     "field \"PlayerMovement.maxDistanceX\": the corridor must be wider than 0"},
    {"PoolMissing", "Scenes/Game",
     [](Json& j) { Component(SceneObject(j, "Object Pooler"), "ObjectPooler")["fields"]["pools"].erase(2); },
     "object \"Object Pooler\", field \"ObjectPooler.pools\": no pool tagged \"Confetti\""},
    {"PoolTagTwice", "Scenes/Game",
     [](Json& j) {
         // This pool is the one tagged "Confetti", as the entry before shows by erasing it. The
         // new tag therefore also leaves that one missing, but only the repeated tag is looked for
         // here.
         Component(SceneObject(j, "Object Pooler"), "ObjectPooler")["fields"]["pools"][2]["tag"] =
             "CoinParticle";
     },
     "field \"ObjectPooler.pools[2].tag\": the tag \"CoinParticle\" is used twice"},
    {"EmptyPool", "Scenes/Game",
     [](Json& j) {
         // Messages count pools from 0, as the JSON array does, so this edit is expected at
         // pools[0].
         Component(SceneObject(j, "Object Pooler"), "ObjectPooler")["fields"]["pools"][0]["size"] = 0;
     },
     "field \"ObjectPooler.pools[0].size\": a pool holds at least 1, not 0"},
    {"SplashPoolWithoutSplash", "Templates/Splash", [](Json& j) { j["object"]["components"].erase(1); },
     "Templates/Splash.json: object \"Splash\": the \"HardSplashParticle\" pool's template needs a "
     "HardSplashParticle"},
    {"ResultPanelWithoutButton", "Scenes/Game",
     [](Json& j) {
         // The panel lies under the Canvas, where SceneObject does not look, so its children are
         // searched here. If the panel were renamed nothing would be changed, and the case would
         // fail for want of its expected line.
         for (Json& child : SceneObject(j, "Canvas")["children"]) {
             if (child["name"] == "Failed Panel") {
                 child["children"] = Json::array();
             }
         }
     },
     "object \"Canvas/Failed Panel\": a result panel needs a button"},
    {"NoFinish", "Templates/Level 2",
     [](Json& j) {
         // Must be a reference: erasing from a copy would leave the level as it was. The finish is
         // taken by its place as the last child, so an object added after it in the fixture would
         // be erased in its stead.
         auto& children = j["object"]["children"];
         children.erase(children.size() - 1);
     },
     "Templates/Level 2.json: object \"Level 2\": no finish (an object tagged \"Finish\" with a collider and "
     "a "
     "FinishObjective): the level cannot start and can never be completed"},
    {"ObjectiveCostsMoreThanAnyPathBrings", "Templates/Level 1",
     [](Json& j) { Override(LevelChild(j, "Objective"), "GameObjective", "value", 300); },
     "Templates/Level 1.json: object \"Level 1/Objective\", field \"GameObjective.value\": Level 1, "
     "objective "
     "'Objective': costs 300, at most 10 teeth can reach it"},
    {"ObjectiveCostingExactlyTheBest", "Templates/Level 1",
     [](Json& j) { Override(LevelChild(j, "Objective"), "GameObjective", "value", 10); },
     "Level 1, objective 'Objective': costs 10, at most 10 teeth can reach it"},
    {"SubtractSpelledTheEnglishWay", "Templates/Level 1",
     [](Json& j) { Override(LevelChild(j, "Gate Minus"), "Multiplier", "type", "Subtract"); },
     "expected one of Sum, Substract, Multiply, Divide, got \"Subtract\" (did you mean 'Substract'?)"},
    {"GateOutOfReach", "Templates/Level 1",
     [](Json& j) {
         // The corridor runs from x -3 to 3, so a gate centred on -6 is beyond the runner. It is
         // reported as a warning, unlike an objective that cannot be paid.
         LevelChild(j, "Gate Minus")["position"] = {-6, 0.5, 20};
     },
     "warning: Templates/Level 1.json: object \"Level 1/Gate Minus\", field \"position\": no path takes "
     "this gate"},
    {"ObjectiveWithoutTime", "Templates/Level 1",
     [](Json& j) { Override(LevelChild(j, "Objective"), "GameObjective", "time", 0); },
     "Templates/Level 1.json: object \"Level 1/Objective\", field \"GameObjective.time\": the eating time "
     "must be above 0"},
    {"GiftboxRangeEmpty", "Templates/Box",
     [](Json& j) { Component(j["object"], "Giftbox")["fields"]["maxValue"] = 1; },
     "object \"Level 3/Objective/Breakable\", field \"Giftbox.minValue\": minValue 1 must be below maxValue "
     "1"},
    {"ObjectiveBesideTheCorridor", "Templates/Level 1",
     [](Json& j) {
         // The box is 8 wide, so centred on x 1.5 it covers -2.5 to 5.5. That leaves the strip
         // from -3 to -2.5 open, where the corridor is not covered.
         LevelChild(j, "Objective")["position"] = {1.5, 0.5, 40};
     },
     "object \"Level 1/Objective\", field \"BoxCollider.size\": covers x from -2.50 to 5.50 but the corridor "
     "runs "
     "from -3.00 to 3.00"},
    {"GatesTooClose", "Templates/Level 1",
     [](Json& j) {
         // The 1.50 in the message is measured along z, from a gate at 20 to this one at 21.5. The
         // new gate is last in the list, so its neighbour has to be found by position and not by
         // list order.
         j["object"]["children"].push_back(
             {{"template", "Templates/Gate"}, {"name", "Gate Late"}, {"position", {0, 0.5, 21.5}}});
     },
     "object \"Level 1/Gate Late\", field \"position\": stands 1.50 after the gate"},
    {"ObjectiveInsideTheLockout", "Templates/Level 2",
     [](Json& j) {
         LevelChild(j, "Objective")["position"] = {0, 0.5, 18.0};
     },
     "object \"Level 2/Objective\", field \"position\": starts 2.75 after the gate"},
    {"ThinTrigger", "Templates/Gate",
     [](Json& j) {
         // The third number is the depth, here half of the 0.20 it has to exceed.
         Component(j["object"], "BoxCollider")["fields"]["size"] = {2.8, 2, 0.1};
     },
     "field \"BoxCollider.size\": the trigger is 0.10 deep; it must be deeper than 0.20"},
    {"StartingCountAboveTheStack", "Varnholt/Resources/GameData",
     [](Json& j) { j["fields"]["playerSettings"]["startToothCount"] = 611; },
     "Varnholt/Resources/GameData.json: field \"GameData.playerSettings.startToothCount\": the starting "
     "tooth "
     "count must be from 0 to 610, not 611"},
    {"StartingCountOfTwoBillion", "Varnholt/Resources/GameData",
     [](Json& j) { j["fields"]["playerSettings"]["startToothCount"] = 2000000000; },
     "field \"GameData.playerSettings.startToothCount\": the starting tooth count must be from 0 to 610, not "
     "2000000000"},
    {"NegativeStartingCount", "Varnholt/Resources/GameData",
     [](Json& j) { j["fields"]["playerSettings"]["startToothCount"] = -1; },
     "field \"GameData.playerSettings.startToothCount\": the starting tooth count must be from 0 to 610, not "
     "-1"},
    {"HugeMultiplyGate", "Templates/Level 2",
     [](Json& j) { Override(LevelChild(j, "Gate Times"), "Multiplier", "value", 2147483647); },
     "Templates/Level 2.json: object \"Level 2/Gate Times\", field \"Multiplier.value\": a multiply gate's "
     "operand must be at most 1000, not 2147483647"},
    {"NegativeZoomSpeed", "Camera States/Normal", [](Json& j) { j["fields"]["zoomSpeed"] = -2; },
     "Camera States/Normal.json: field \"CameraStateData.zoomSpeed\": a camera speed cannot be negative, not "
     "-2"},
    {"NegativeSmoothTime", "Camera States/Finish", [](Json& j) { j["fields"]["smoothTime"] = -0.5; },
     "Camera States/Finish.json: field \"CameraStateData.smoothTime\": a camera speed cannot be negative, "
     "not -0.5"},
    {"LoaderError", "Templates/Level 3",
     [](Json& j) { Override(LevelChild(j, "Gate Plus"), "Multiplier", "type", "Modulo"); },
     "expected one of"},
};

// Names each case after its entry, so a failure ends in "/NoSpeed" rather than in an index that
// shifts when entries are added.
INSTANTIATE_TEST_SUITE_P(Validator, ValidatorFinds, testing::ValuesIn(Breakages),
                         [](const auto& test) { return std::string(test.param.name); });

// The edges of the ranges are sound: a full stack at the start, no teeth at all, a gate of x1000.
TEST(Validator, TakesTheLimitsThemselves) {
    // Each start gets a fresh copy, with the gate and camera limits set in the same copy, so all
    // of them must be accepted together.
    for (const int start : {0, 610}) {
        FixtureCopy copy;
        copy.Edit("Varnholt/Resources/GameData",
                  [&](Json& j) { j["fields"]["playerSettings"]["startToothCount"] = start; });
        copy.Edit("Templates/Level 2",
                  [](Json& j) { Override(LevelChild(j, "Gate Times"), "Multiplier", "value", 1000); });
        // Zero is the lowest speed allowed: the table's -2 and -0.5 are refused as negative.
        copy.Edit("Camera States/Normal", [](Json& j) {
            j["fields"]["zoomSpeed"] = 0;
            j["fields"]["smoothTime"] = 0;
        });
        Validator validator(copy.Folder());
        auto problems = validator.Run();
        // With no teeth at the start no objective can be paid: that is the solver's finding, not a limit's.
        std::erase_if(problems, [&](const ContentProblem& p) {
            // With a start of 610 nothing is filtered out, so an objective that cannot be paid
            // would still fail the test there.
            return start == 0 && p.message.find("teeth can reach it") != std::string::npos;
        });
        EXPECT_TRUE(problems.empty()) << "starting with " << start << "\n" << AllText(problems);
    }
}

// One change to the shared gate template must give a problem for each gate made from it, so the
// validator can neither stop at the first nor report the template just once.
TEST(Validator, ReportsEveryProblemNotOnlyTheFirst) {
    FixtureCopy copy;
    copy.Edit("Templates/Gate", [](Json& j) {
        Component(j["object"], "BoxCollider")["fields"]["size"] = {2.8, 2, 0.1};
    });
    Validator validator(copy.Folder());
    const auto problems = validator.Run();
    // Five gates over three levels, each too thin.
    EXPECT_EQ(problems.size(), 5u) << AllText(problems);
}

} // namespace
} // namespace Varnholt::Tools
