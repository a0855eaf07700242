// The game's own content, loaded the way the game loads it: the scene "Game", the configuration, every
// level template, and a steered runner that plays the levels through the input layer. Failures here name
// the file, object and field (ContentError) or the level that broke.
#include "Varnholt/Content/ContentTestEngine.hpp"
#include "support/ExpectNear.hpp"

#include "Driftmark/Gameplay/ObjectPooler.hpp"
#include "Quillbeam/Gameplay/Camera/CameraScript.hpp"
#include "Quillbeam/Gameplay/DestructiveObject.hpp"
#include "Varnholt/Data/GameData.hpp"
#include "Varnholt/Gameplay/FinishObjective.hpp"
#include "Varnholt/Gameplay/FracturedObject.hpp"
#include "Varnholt/Gameplay/GameObjective.hpp"
#include "Varnholt/Gameplay/Giftbox.hpp"
#include "Varnholt/Gameplay/Level.hpp"
#include "Varnholt/Gameplay/Multiplier.hpp"
#include "Varnholt/Gameplay/Player.hpp"
#include "Varnholt/Gameplay/Teeth.hpp"
#include "Varnholt/Manager/GameManager.hpp"
#include "Varnholt/Manager/UIManager.hpp"
#include "core/Log.hpp"
#include "physics/Collider.hpp"
#include "physics/Rigidbody.hpp"
#include "render/MeshFilter.hpp"
#include "render/Renderer.hpp"
#include "ui/Button.hpp"
#include "ui/Canvas.hpp"
#include "ui/RectTransform.hpp"
#include "ui/UIRaycaster.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using ContentTesting::ContentTestEngine;
using Varnholt::Data::GameData;
using Varnholt::Definitions::MultiplierType;
using Varnholt::Definitions::OrderRule;
using Varnholt::Gameplay::FracturedObject;
using Varnholt::Gameplay::GameObjective;
using Varnholt::Gameplay::Giftbox;
using Varnholt::Gameplay::Multiplier;
using Varnholt::Manager::GameManager;
using Varnholt::Manager::UIManager;

// Gathers every entry above or beside Info, with its context in brackets. Tests compare the list
// with an empty one, so a failure prints the messages themselves and not just a count. A warning
// is enough to fail them.
std::vector<std::string> Errors(const Kiln::LogCapture& log) {
    std::vector<std::string> errors;
    for (const Kiln::LogEntry& entry : log.Entries()) {
        if (entry.level != Kiln::LogLevel::Info) {
            errors.push_back(entry.message + " [" + entry.context + "]");
        }
    }
    return errors;
}

TEST(GameContent, TheGameSceneStartsTheSavedLevel) {
    // The capture is made before the engine, so that it also covers what is logged while the
    // engine is set up and the game loads.
    Kiln::LogCapture log;
    ContentTestEngine game;
    game.LoadGame();
    game.engine.RunFrames(10);

    EXPECT_EQ(Errors(log), std::vector<std::string>{});
    GameManager* manager = GameManager::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(UIManager::Instance(), nullptr);
    // Both managers are components of one scene object. The result panels' buttons send their
    // actions to that object, as the tap test below checks.
    EXPECT_EQ(&manager->Object(), &UIManager::Instance()->Object());
    EXPECT_EQ(manager->CurrentLevel(), 1);
    EXPECT_EQ(manager->player->ToothCount(), GameData::Instance().playerSettings.startToothCount);
    EXPECT_EQ(manager->GameProgress(), 0.0f);

    const UIManager& ui = *UIManager::Instance();
    EXPECT_TRUE(ui.gamePanel->Object().ActiveInHierarchy());
    EXPECT_FALSE(ui.levelCompletedPanel->Object().ActiveSelf());
    EXPECT_FALSE(ui.levelFailedPanel->Object().ActiveSelf());
    EXPECT_TRUE(ui.gameHintPanel->showOnlyFirstLevel);
    EXPECT_TRUE(ui.gameHintPanel->Object().ActiveSelf()); // level 1 shows how to play
    EXPECT_EQ(ui.uiCount->Count(), manager->player->ToothCount());

    auto* rig = Quillbeam::Gameplay::Camera::CameraScript::Instance();
    ASSERT_NE(rig, nullptr);
    EXPECT_NE(rig->Camera(), nullptr);
    EXPECT_EQ(rig->CameraState(), GameData::Instance().cameraStates.at("Normal"));

    // These are lower bounds, so content can be added without touching the test.
    EXPECT_GE(manager->environments.size(), 3u);
    EXPECT_GE(manager->skyboxColors.size(), 3u);
    EXPECT_GE(manager->levels.size(), 10u);
    int activeEnvironments = 0;
    for (const Kiln::ObjectRef& environment : manager->environments) {
        ASSERT_TRUE(environment);
        activeEnvironments += environment->ActiveSelf() ? 1 : 0;
    }
    // Of all the environments exactly one may be shown: none would leave the level without
    // surroundings, and two would overlap.
    EXPECT_EQ(activeEnvironments, 1);

    game.engine.Input().Queue({Kiln::InputEventKind::TouchDown, 0, {540, 400}});
    game.engine.RunFrames(6);                              // the press, the first move, then physics steps
    EXPECT_FALSE(ui.gameHintPanel->Object().ActiveSelf()); // gone with the first move
    EXPECT_GT(manager->player->Transform().Position().z, 0.0f);

    auto* pooler = Driftmark::Gameplay::ObjectPooler::Instance();
    ASSERT_NE(pooler, nullptr);
    // Each tag must give an object at once. A tag missing from the scene's pools fails here by
    // name, not later in the middle of a level.
    for (const char* tag : {"HardSplashParticle", "CoinParticle", "Confetti"}) {
        EXPECT_NE(pooler->SpawnFromPool(tag, {0, 0, 0}, Kiln::QuatIdentity), nullptr) << tag;
    }
}

// A player (or a bot) taps the middle of the shown panel's button; nothing may lie over it, and the click
// goes to the managers' object as the UI manager's handler.
TEST(GameContent, TheResultPanelsOfferTheirButtonsWhereATapLands) {
    ContentTestEngine game;
    game.LoadGame();
    game.engine.RunFrames(1);
    const UIManager& ui = *UIManager::Instance();
    const struct {
        const Kiln::Ref<Quillbeam::UI::UIObject>& panel;
        const char* action;
    } cases[] = {{ui.levelCompletedPanel, "OnNextButtonClick"}, {ui.levelFailedPanel, "OnRetryButtonClick"}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.action);
        // Shown by hand, since no level has been won or lost here.
        entry.panel->Object().SetActive(true);
        Kiln::SceneObject& canvas = entry.panel->Transform().Root()->Object();
        // No frame runs between showing the panel and the tap, so the layout is asked for
        // directly; the button's rectangle is read right after it.
        canvas.GetComponent<Kiln::Canvas>()->Layout();
        const auto* button = entry.panel->Object().GetComponentInChildren<Kiln::Button>();
        ASSERT_NE(button, nullptr);
        const Kiln::Vec2 tap = button->GetComponent<Kiln::RectTransform>()->ScreenRect().Center();
        std::vector<Kiln::UIRaycastHit> hits;
        Kiln::UIRaycaster::RaycastTree(canvas, tap, hits); // topmost first
        ASSERT_FALSE(hits.empty());
        // The topmost hit may be something inside the button, such as its label, so the search
        // goes up from the hit to the button that holds it. Anything lying over the button would
        // lead to another button or to none.
        EXPECT_EQ(hits.front().object->GetComponentInParent<Kiln::Button>(), button);
        ASSERT_EQ(button->Actions().size(), 1u);
        EXPECT_EQ(button->Actions()[0].target.Get(), &ui.Object());
        EXPECT_EQ(button->Actions()[0].action, entry.action);
        // Hidden again so that this panel cannot cover the button of the next one.
        entry.panel->Object().SetActive(false);
    }
}

// The rig already stands where "Normal" puts it over the spawn, so its entry animation starts where it
// ends: from the first frame on, with the runner standing still, the view does not move. The runner's
// badge shows the starting teeth over the runner from that frame on too.
TEST(GameContent, TheFirstFrameShowsTheNormalPlacementOverTheSpawn) {
    ContentTestEngine game;
    game.LoadGame();
    game.engine.RunFrames(1);
    const auto& normal = *GameData::Instance().cameraStates.at("Normal");
    auto* rig = Quillbeam::Gameplay::Camera::CameraScript::Instance();
    ASSERT_NE(rig, nullptr);
    ASSERT_NE(rig->Camera(), nullptr);
    const auto& runner = *GameManager::Instance()->player;
    Kiln::Vec3 over = runner.Transform().Position();
    // The rig follows the runner sideways only within the state's limits; with limits of -1 and 1,
    // a runner at x = 3 would be followed at x = 1. Height and depth are taken from the runner
    // unchanged.
    over.x = std::clamp(over.x, normal.minFollowX, normal.maxFollowX);
    const UIManager& ui = *UIManager::Instance();
    constexpr float Tolerance = 1e-3f;

    int framesRun = 1;
    for (int frame : {1, 10, 30, 60}) { // through and past the entry animation
        SCOPED_TRACE(fmt::format("frame {}", frame));
        // The list holds total frame numbers, so only the difference is run: 0, 9, 20 and then 30
        // frames. The numbers must therefore rise.
        game.engine.RunFrames(frame - framesRun);
        framesRun = frame;
        const Kiln::Transform& view = rig->Camera()->Transform();
        KilnTests::ExpectNear(rig->Transform().Position(), over, Tolerance, "rig position");
        KilnTests::ExpectNear(rig->Transform().EulerAngles(), normal.rootRotation, Tolerance, "rig rotation");
        KilnTests::ExpectNear(view.LocalPosition(), normal.cameraPosition, Tolerance, "camera position");
        KilnTests::ExpectNear(view.LocalEulerAngles(), normal.cameraRotation, Tolerance, "camera rotation");

        EXPECT_EQ(ui.uiCount->Count(), GameData::Instance().playerSettings.startToothCount);
        // The badge lives in screen space. Its place is the runner's position plus the offset,
        // projected through the camera, so this also catches a badge placed with the camera of an
        // earlier frame if the view moves.
        const Kiln::Vec3 badgeAt =
            rig->Camera()->WorldToScreenPoint(runner.Transform().Position() + runner.uiCountOffset);
        KilnTests::ExpectNear(ui.uiCount->Transform().Position(), badgeAt, Tolerance, "badge position");
    }
}

TEST(GameContent, TheConfigurationHoldsTheCameraStatesAndTheToothTemplates) {
    // LoadGame is not called: the configuration has to be there as soon as the engine is built,
    // without the scene.
    ContentTestEngine game;
    const GameData& data = GameData::Instance();
    for (const char* state : {"Normal", "PrepareObjective", "Objective", "Finish"}) {
        ASSERT_TRUE(data.cameraStates.contains(state)) << state;
        const auto& camera = data.cameraStates.at(state);
        ASSERT_NE(camera, nullptr) << state;
        EXPECT_GT(camera->animationDuration, 0.0f) << state;
        // Reads as "if fitting is on, a zoom limit is set". A state without fitting may leave the
        // distance at zero.
        EXPECT_TRUE(!camera->enableFit || camera->maxZoomDistance > 0) << state;
    }
    EXPECT_GT(data.playerSettings.startToothCount, 0);
    EXPECT_GT(data.playerSettings.speed, 0.0f);
    EXPECT_GT(data.objectiveSettings.startObjectiveDelay, 0.0f);

    const Kiln::SceneObject* tooth = data.prefabSettings.toothPrefab.Get();
    const Kiln::SceneObject* burst = data.prefabSettings.destructiveToothPrefab.Get();
    // Stops the test here if either template is missing, because both pointers are dereferenced
    // below.
    ASSERT_TRUE(tooth && burst);
    EXPECT_NE(tooth->GetComponent<Varnholt::Gameplay::Teeth>(), nullptr);
    ASSERT_NE(burst->GetComponent<Quillbeam::Gameplay::DestructiveObject>(), nullptr);

    std::vector<Kiln::Rigidbody*> pieces;
    burst->GetComponentsInChildren(pieces, true);
    EXPECT_GE(pieces.size(), 3u);
    // The set compares mesh pointers, not shapes. A tooth and three pieces that share two meshes
    // count as 2, while equal geometry loaded twice would count twice and break the limit below.
    std::set<const Kiln::Mesh*> meshes; // a renderer draws the tooth and its pieces as instances
    std::vector<Kiln::MeshFilter*> filters;
    tooth->GetComponentsInChildren(filters, true);
    burst->GetComponentsInChildren(filters, true);
    for (const Kiln::MeshFilter* filter : filters) {
        ASSERT_NE(filter->mesh, nullptr);
        meshes.insert(filter->mesh.get());
    }
    EXPECT_LE(meshes.size(), 2u);
}

// What one level template holds, taken from a live copy of it.
struct LevelContents {
    std::set<MultiplierType> gateTypes;
    int gates = 0;
    // Counts neighbours, not pairs: two gates side by side add 2, one for each gate, and a gate on
    // its own adds 0. Three in one row would add 6.
    int pairedGates = 0;
    std::vector<int> costs;
    int giftBoxes = 0;
    std::vector<FracturedObject*> breakables;
};

LevelContents Inspect(Kiln::SceneObject& copy) {
    LevelContents contents;
    std::vector<Multiplier*> gates;
    copy.GetComponentsInChildren(gates, true);
    for (const Multiplier* gate : gates) {
        contents.gateTypes.insert(gate->type);
        ++contents.gates;
        const float z = gate->Transform().Position().z;
        contents.pairedGates +=
            static_cast<int>(std::count_if(gates.begin(), gates.end(), [&](const Multiplier* other) {
                // Gates less than 0.5 apart along the track count as standing side by side. The
                // gate itself is left out, or every gate would be its own neighbour.
                return other != gate && std::abs(other->Transform().Position().z - z) < 0.5f;
            }));
    }
    std::vector<GameObjective*> objectives;
    copy.GetComponentsInChildren(objectives, true);
    for (const GameObjective* objective : objectives) {
        // What an objective breaks decides its kind. A gift box is only counted and its value left
        // out of the costs; every other objective, including one with no broken object, adds its
        // value, since the cast of a null pointer gives null.
        if (dynamic_cast<const Giftbox*>(objective->BrokenObject())) {
            ++contents.giftBoxes;
        } else {
            contents.costs.push_back(objective->value);
        }
    }
    copy.GetComponentsInChildren(contents.breakables, true);
    return contents;
}

TEST(GameContent, EveryLevelTemplateCopiesWithWhatALevelNeeds) {
    Kiln::LogCapture log;
    ContentTestEngine game;
    game.LoadGame();
    game.engine.RunFrames(1);
    // Copies the list, so the loop does not depend on the manager's own vector while levels are
    // destroyed and copied.
    const std::vector<Kiln::ObjectRef> levels = GameManager::Instance()->levels;
    // The level of the running scene goes first, so that each copy is the only level in the world.
    for (Kiln::SceneObject* finish : game.engine.World().FindAllWithTag("Finish")) {
        // The finish is the way to find the running level: the root above it is the level's own
        // object.
        game.engine.World().Destroy(finish->Transform().Root()->Object());
    }
    game.engine.RunFrames(1);

    std::set<MultiplierType> gateTypes;
    std::set<OrderRule> orderRules;
    int levelsWithGifts = 0;
    int previousTopCost = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE(fmt::format("level {}", i + 1));
        ASSERT_TRUE(levels[i]);
        Kiln::SceneObject& copy = game.engine.World().Copy(*levels[i]);
        EXPECT_NE(copy.GetComponent<Varnholt::Gameplay::Level>(), nullptr);
        // The search covers the whole world, not just the copy, so exactly one result also shows
        // that the previous level is gone.
        const std::vector<Kiln::SceneObject*> finishes = game.engine.World().FindAllWithTag("Finish");
        ASSERT_EQ(finishes.size(), 1u);
        EXPECT_NE(finishes[0]->GetComponent<Kiln::Collider>(), nullptr);
        EXPECT_NE(finishes[0]->GetComponent<Varnholt::Gameplay::FinishObjective>(), nullptr);

        const LevelContents contents = Inspect(copy);
        gateTypes.insert(contents.gateTypes.begin(), contents.gateTypes.end());
        levelsWithGifts += contents.giftBoxes > 0 ? 1 : 0;
        if (i == 0) { // steering and one gate, nothing else
            EXPECT_EQ(contents.gates, 1);
            EXPECT_TRUE(contents.costs.empty() && contents.giftBoxes == 0);
        } else {
            // At least two thirds of the gates must have a neighbour, written without division.
            // One pair and one single gate give 2 * 3 >= 3 * 2 and pass; one pair and two singles
            // give 6 >= 8 and fail.
            EXPECT_GE(contents.pairedGates * 3, contents.gates * 2) << "gates stand mostly in pairs";
        }
        // A level without costs is skipped and leaves the previous top cost standing. Tops of 10,
        // none, 10 and 15 pass, since a cost may stay level, while 10, none and 8 fail.
        if (!contents.costs.empty()) {
            const int topCost = *std::max_element(contents.costs.begin(), contents.costs.end());
            EXPECT_GE(topCost, previousTopCost) << "objective costs rise over the levels";
            previousTopCost = topCost;
        }
        for (FracturedObject* breakable : contents.breakables) {
            SCOPED_TRACE(breakable->Object().Name());
            orderRules.insert(breakable->orderRule);
            // The parts are the direct children, and each must carry its renderer itself; one
            // placed deeper down does not count.
            const int parts = breakable->Transform().ChildCount();
            EXPECT_GE(parts, 6);
            EXPECT_LE(parts, 30);
            for (int p = 0; p < parts; ++p) {
                const auto* renderer =
                    breakable->Transform().Child(p)->Object().GetComponent<Kiln::Renderer>();
                ASSERT_NE(renderer, nullptr);
                EXPECT_FALSE(renderer->SharedMaterials().empty());
            }
        }
        // The frame after this lets the world finish removing the copy before the next one is
        // made. The pointers in contents are not used past this point.
        game.engine.World().Destroy(copy);
        game.engine.RunFrames(1);
    }
    // Variety is asked of the levels together, not of each one: over all of them, four gate types
    // and four order rules must appear.
    EXPECT_EQ(gateTypes.size(), 4u);
    EXPECT_EQ(orderRules.size(), 4u);
    EXPECT_GE(levelsWithGifts, 3);
    EXPECT_EQ(Errors(log), std::vector<std::string>{});
}

TEST(GameContent, ACarefulRunnerWinsEveryLevelAndACarelessOneLosesHalf) {
    Kiln::LogCapture log;
    ContentTestEngine game;
    game.LoadGame();
    game.engine.RunFrames(1);
    const int levelCount = static_cast<int>(GameManager::Instance()->levels.size());

    int carelessLosses = 0;
    // Levels are numbered from 1 here, as in PlayLevel. Both runners play each level on the same
    // engine, so the store and the log carry on from run to run.
    for (int level = 1; level <= levelCount; ++level) {
        SCOPED_TRACE(fmt::format("level {}", level));
        const ContentTesting::RunResult careful = game.PlayLevel(level, Varnholt::Tools::BotKind::Careful);
        EXPECT_TRUE(careful.completed) << careful.log;
        const ContentTesting::RunResult careless = game.PlayLevel(level, Varnholt::Tools::BotKind::Careless);
        // A careless run may end either way, but it has to end. A run that neither completes nor
        // fails is an error and does not count as a loss.
        EXPECT_TRUE(careless.completed || careless.failed) << careless.log;
        carelessLosses += careless.failed ? 1 : 0;
    }
    // At least half, rounded up: 10 levels need 5 losses and 11 need 6. Fewer would mean that
    // careless steering is hardly punished.
    EXPECT_GE(carelessLosses * 2, levelCount);
    EXPECT_GT(game.engine.Store().GetInt("coin", 0), 0); // coins flew to the counter and were stored
    // Checked once at the end, so it covers loading and every run of both runners.
    EXPECT_EQ(Errors(log), std::vector<std::string>{});
}

} // namespace
