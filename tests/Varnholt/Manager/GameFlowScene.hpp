// The game scene built in code for the manager tests: the managers and the panels, the camera rig, the
// player, environments and level templates with a finish, over a content folder holding the
// configuration. Reload() does what the result buttons' scene load does: everything of the scene is
// destroyed and built again, while the store (the saved progress) and the analytics sink carry on.
#pragma once

#include "Quillbeam/Gameplay/Camera/CameraScript.hpp"
#include "Quillbeam/Support/FlowContent.hpp"
#include "Quillbeam/Support/FlowTestWorld.hpp"
#include "Quillbeam/UI/Game/HintPanel.hpp"
#include "Quillbeam/UI/Game/LevelProgressBar.hpp"
#include "Varnholt/Data/GameData.hpp"
#include "Varnholt/Gameplay/Level.hpp"
#include "Varnholt/Gameplay/Player.hpp"
#include "Varnholt/Manager/GameManager.hpp"
#include "Varnholt/Manager/UIManager.hpp"
#include "physics/BoxCollider.hpp"

#include <string>
#include <vector>

namespace FlowTesting {

// Builds a small game world from code and hands tests direct pointers into it. The constructor
// does the work that happens once: it writes the configuration, installs the content and makes the
// level templates. Build() then creates the objects of one scene run from the stored layout, wires
// them into the two managers and steps a frame. Reload() clears the world and calls Build() again,
// so a test calls Build() first, and store values that should affect the start must be set before
// it.
struct GameFlowLayout {
    int levelCount = 3;
    int skyCount = 2;
    int environmentCount = 4;
    bool isDebug = false;
    int debugLevel = 1;
    bool hintOnlyFirstLevel = true;
    Kiln::Vec3 spawnPoint{0, 0, 2};
    Kiln::Vec3 finishPoint{0, 0, 50};
};

class GameFlowScene {
public:
    // Must equal startToothCount in the GameData JSON written by the constructor; change both
    // together.
    static constexpr int StartToothCount = 3;

    explicit GameFlowScene(GameFlowLayout layout = {}) : _layout(layout) {
        content.WriteAsset("Camera States/Normal", R"({"enableFollowing": true, "smoothTime": 0})");
        // Refers to the camera state by the asset path written just above, so the two strings have
        // to match.
        content.WriteAsset("Varnholt/Resources/GameData",
                           R"({"cameraStates": {"Normal": {"asset": "Camera States/Normal"}},
                               "playerSettings": {"startToothCount": 3}})");
        content.Assets().RegisterKind<Quillbeam::Data::CameraStateData>();
        content.Install(flow.world);
        // The JSON names no prefabs, so the two templates are assigned here in code.
        auto& prefabs = Varnholt::Data::GameData::Instance().prefabSettings;
        prefabs.toothPrefab = &flow.world.CreateTemplate("Tooth");
        prefabs.destructiveToothPrefab = &flow.world.CreateTemplate("Burst");
        for (int i = 0; i < layout.levelCount; ++i) {
            Kiln::SceneObject& level = flow.world.CreateTemplate("Level " + std::to_string(i));
            // Templates stand 100 apart on x, so a copy's position shows which one it came from:
            // template 2 is at (200, 0, 0).
            level.Transform().SetPosition({100.0f * static_cast<float>(i), 0, 0});
            level.AddComponent<Varnholt::Gameplay::Level>().playerSpawnPoint = layout.spawnPoint;
            Kiln::SceneObject& finish = flow.world.CreateObject("Finish", &level.Transform());
            finish.SetTag("Finish");
            // Local to the level: with the default layout the finish of template 1 is at (100, 0,
            // 50) in the world.
            finish.Transform().SetLocalPosition(layout.finishPoint);
            finish.AddComponent<Kiln::BoxCollider>().size = {6, 2, 2};
            levels.push_back(&level);
        }
    }

    // Builds the scene and runs its first frame (the level starts).
    void Build() {
        // The managers receive their player, levels and environments only after they have been
        // added, so creation and wiring stay inside one batch and the first frame comes after it.
        flow.world.BeginBatch();
        BuildManagers();
        BuildRig();
        Kiln::SceneObject& runner = flow.world.CreateObject("Player");
        runner.SetTag("Player");
        player = &runner.AddComponent<Varnholt::Gameplay::Player>();
        game->player = player;
        // After a reload the old pointers refer to destroyed objects. Without this the tests'
        // index 0 would still be the first run's environment. The levels list is not cleared
        // because it holds the templates, which Build() reuses.
        environments.clear();
        for (int i = 0; i < _layout.environmentCount; ++i) {
            Kiln::SceneObject& environment = flow.world.CreateObject("Environment " + std::to_string(i));
            // Starts inactive, so an active environment is one that the game switched on.
            environment.SetActive(false);
            environments.push_back(&environment);
            game->environments.emplace_back(&environment);
        }
        for (Kiln::SceneObject* level : levels) {
            game->levels.emplace_back(level);
        }
        for (int i = 0; i < _layout.skyCount; ++i) {
            // Pair 0 has shade 0.1 and pair 1 has 0.2. Top uses red and bottom green, so a swapped
            // pair is noticed as well as a wrong index.
            const float shade = static_cast<float>(i + 1) / 10.0f;
            game->skyboxColors.push_back({.TopColor = {shade, 0, 0, 1}, .BottomColor = {0, shade, 0, 1}});
        }
        flow.world.EndBatch();
        flow.Step();
    }

    // Replaces the objects behind game, ui, player and the other scene pointers; a pointer or
    // reference a test took earlier must be read again.
    void Reload() {
        flow.world.Clear();
        Build();
    }

    // The level copy in the scene: the root object holding a Level component.
    Kiln::SceneObject* LevelCopy() const {
        // Relies on templates not being listed among the roots; otherwise a template could be
        // returned in place of the copy.
        for (Kiln::SceneObject* root : flow.world.Roots()) {
            if (root->GetComponent<Varnholt::Gameplay::Level>()) {
                return root;
            }
        }
        return nullptr;
    }

    // Declared before flow, so it is destroyed after the world it was installed into.
    FlowContent content;
    FlowTestWorld flow;
    // The templates, filled once by the constructor and handed to each new GameManager.
    std::vector<Kiln::SceneObject*> levels;
    std::vector<Kiln::SceneObject*> environments;
    // This and the pointers below do not own their objects. They are null until Build() and are
    // set anew by each call.
    Varnholt::Manager::GameManager* game = nullptr;
    Varnholt::Manager::UIManager* ui = nullptr;
    Varnholt::Gameplay::Player* player = nullptr;
    Quillbeam::Gameplay::Camera::CameraScript* rig = nullptr;
    Quillbeam::UI::Game::LevelProgressBar* levelBar = nullptr;
    Kiln::TextLabel* currentLevelText = nullptr;
    Kiln::TextLabel* coinText = nullptr;

private:
    // Creates a child of the canvas, sets its active state before adding the component, and
    // returns that component; T defaults to a plain UIObject.
    template <class T = Quillbeam::UI::UIObject>
    T& Panel(const std::string& name, Kiln::SceneObject& canvas, bool active) {
        Kiln::SceneObject& object = flow.world.CreateObject(name, &canvas.Transform());
        object.SetActive(active);
        return object.AddComponent<T>();
    }

    void BuildManagers() {
        Kiln::SceneObject& managers = flow.world.CreateObject("Game");
        ui = &managers.AddComponent<Varnholt::Manager::UIManager>();
        game = &managers.AddComponent<Varnholt::Manager::GameManager>();
        game->isDebug = _layout.isDebug;
        game->debugLevel = _layout.debugLevel;
        Kiln::SceneObject& canvas = flow.world.CreateObject("Canvas");
        // The game panel starts hidden and both result panels start visible, the reverse of what
        // start-up should leave, so the panel checks fail if nothing switches them.
        ui->gamePanel = &Panel("Game Panel", canvas, false);
        ui->levelCompletedPanel = &Panel("Completed Panel", canvas, true);
        ui->levelFailedPanel = &Panel("Failed Panel", canvas, true);
        auto& hint = Panel<Quillbeam::UI::Game::HintPanel>("Hint Panel", canvas, false);
        hint.showOnlyFirstLevel = _layout.hintOnlyFirstLevel;
        ui->gameHintPanel = &hint;

        levelBar = &Panel<Quillbeam::UI::Game::LevelProgressBar>("Level Bar", canvas, true);
        ui->levelBar = levelBar;
        Kiln::SceneObject& current = flow.world.CreateObject("Current", &levelBar->Transform());
        currentLevelText = &current.AddComponent<Kiln::TextLabel>();
        // The field is found by its name as a string, so renaming it means changing this line too.
        SetDeclaredField(*levelBar, "_currentLevelText", currentLevelText);

        auto& coins = Panel<Varnholt::UI::UIValue>("Coin Bar", canvas, true);
        coinText = &coins.Object().AddComponent<Kiln::TextLabel>();
        SetDeclaredField(coins, "_valueText", coinText);
        ui->uiCoinBar = &coins;

        Kiln::SceneObject& badge = flow.world.CreateObject("Count", &canvas.Transform());
        badge.AddComponent<Kiln::TextLabel>();
        ui->uiCount = &badge.AddComponent<Varnholt::UI::UICount>();
    }

    void BuildRig() {
        Kiln::SceneObject& rigObject = flow.world.CreateObject("Rig");
        flow.world.CreateObject("Camera", &rigObject.Transform()).AddComponent<Kiln::Camera>();
        rig = &rigObject.AddComponent<Quillbeam::Gameplay::Camera::CameraScript>();
    }

    // Kept so that a reload builds with the same settings as the first run.
    GameFlowLayout _layout;
};

} // namespace FlowTesting
