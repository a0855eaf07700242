// A tiny world for the runner tests: a running engine (see EngineTestWorld) over a content folder holding
// a configuration asset with known tuning, the tooth templates, and a scene of the UI and game managers,
// a camera rig and the player. Step() runs one engine frame.
//
// The game manager is switched off right after its creation step, so no level starts: the tests place
// the player and set the teeth themselves.
#pragma once

#include "Quillbeam/Gameplay/Camera/CameraScript.hpp"
#include "Quillbeam/Gameplay/DestructiveObject.hpp"
#include "Quillbeam/Support/FlowContent.hpp"
#include "Quillbeam/UI/Game/LevelProgressBar.hpp"
#include "Varnholt/Data/GameData.hpp"
#include "Varnholt/Gameplay/MultiplierStack.hpp"
#include "Varnholt/Gameplay/Player.hpp"
#include "Varnholt/Gameplay/PlayerMovement.hpp"
#include "Varnholt/Manager/GameManager.hpp"
#include "Varnholt/Manager/UIManager.hpp"
#include "animation/Animator.hpp"
#include "core/Log.hpp"
#include "physics/Rigidbody.hpp"
#include "physics/SphereCollider.hpp"
#include "render/Camera.hpp"
#include "render/SpriteRenderer.hpp"
#include "support/EngineTestWorld.hpp"
#include "ui/Image.hpp"
#include "ui/TextLabel.hpp"

#include <string>

namespace RunnerTesting {

// Tuning written to the configuration asset.
inline constexpr float Speed = 8;
inline constexpr float MoveSensivity = 10;
inline constexpr float FakeRotateAngle = 30;
// Not part of the asset: BuildScene gives it to the movement as maxDistanceX.
inline constexpr float CorridorHalfWidth = 3;
// Not part of the asset either: the number of Piece children that BuildTemplates puts under the
// burst template.
inline constexpr int PiecesPerBurst = 3;

// The pointers below are filled in by BuildTemplates and BuildScene and lead to objects inside the
// world. They are not owned here, and they must not be used once the world has been cleared.
class RunnerTestWorld : public TestSupport::EngineTestWorld {
public:
    explicit RunnerTestWorld(std::uint64_t seed = 7) : EngineTestWorld(seed) {
        // The numbers are spliced into the text from the constants above, so a test can compute
        // its expectations from the same constants. startToothCount has no constant, and it does
        // not show in a fresh world: with no level started the stack holds 0 teeth, not 4.
        content.WriteAsset("Varnholt/Resources/GameData",
                           R"({"playerSettings": {"startToothCount": 4, "speed": )" + std::to_string(Speed) +
                               R"(, "moveSensivity": )" + std::to_string(MoveSensivity) +
                               R"(, "fakeRotateAngle": )" + std::to_string(FakeRotateAngle) + "}}");
        // The asset is written and installed before BuildTemplates, which is the first step here
        // to ask for GameData::Instance().
        content.Install(world);
        // Templates come before the scene, so the prefab settings are filled by the time the
        // player and its stack are created.
        BuildTemplates();
        BuildScene();
    }
    // The scene goes while the content and the log capture are still there.
    ~RunnerTestWorld() { world.Clear(); }

    // The event takes the pointer id before the position, so the arguments are reordered here.
    // Tests with a single pointer can leave the id at 0.
    void Queue(Kiln::InputEventKind kind, Kiln::Vec2 position, int id = 0) {
        input.Queue({kind, id, position});
    }

    // Dereferences without a check, so the player must already have built its stack, as it has
    // once the constructor is done.
    Varnholt::Gameplay::MultiplierStack& Stack() { return *player->multiplierStack; }
    Varnholt::Data::GameData& Data() { return Varnholt::Data::GameData::Instance(); }
    // Looks at root objects only, so a child with the same name is not counted. An object that is
    // queued for destruction is still among the roots and is left out. The condition adds 1 or 0
    // for each root.
    int SceneCopiesOf(const std::string& name) const {
        int count = 0;
        for (const Kiln::SceneObject* root : world.Roots()) {
            count += root->Name() == name && !root->IsDestroyQueued();
        }
        return count;
    }

    // These members are destroyed before the base class that holds the world, which is why the
    // destructor empties the world in its body, ahead of them.
    FlowTesting::FlowContent content;
    Kiln::LogCapture log;

    Kiln::SceneObject* toothTemplate = nullptr;
    Kiln::SceneObject* burstTemplate = nullptr;
    Varnholt::Manager::GameManager* gameManager = nullptr;
    Varnholt::Manager::UIManager* uiManager = nullptr;
    Quillbeam::UI::Game::LevelProgressBar* progressBar = nullptr;
    Varnholt::UI::UICount* badge = nullptr;
    Quillbeam::UI::Game::HintPanel* hintPanel = nullptr;
    Kiln::Camera* camera = nullptr;
    Varnholt::Gameplay::Player* player = nullptr;
    Varnholt::Gameplay::PlayerMovement* movement = nullptr;
    Kiln::Rigidbody* body = nullptr;
    Kiln::SphereCollider* playerCollider = nullptr;

private:
    void BuildTemplates() {
        // A bare object with nothing but a scale: it carries neither an Animator nor a Teeth
        // component, so tests built on this world deal with the stack and not with the behaviour
        // of single teeth.
        toothTemplate = &world.CreateTemplate("Tooth");
        toothTemplate->Transform().SetLocalScale({0.5f, 0.5f, 0.5f});
        burstTemplate = &world.CreateTemplate("Tooth Burst");
        burstTemplate->AddComponent<Quillbeam::Gameplay::DestructiveObject>();
        for (int i = 0; i < PiecesPerBurst; ++i) {
            Kiln::SceneObject& piece = world.CreateObject("Piece", &burstTemplate->Transform());
            piece.AddComponent<Kiln::Rigidbody>().isKinematic = true;
        }
        // The settings refer to the templates in this world, so they have to be set again for each
        // world that is built.
        Data().prefabSettings.toothPrefab = toothTemplate;
        Data().prefabSettings.destructiveToothPrefab = burstTemplate;
    }

    void BuildScene() {
        // The whole scene is put together inside one batch, and the references between its objects
        // (levelBar, uiCount, gameHintPanel and the manager's player) are assigned before the
        // batch ends. A new reference of this kind belongs before EndBatch too.
        world.BeginBatch();
        Kiln::SceneObject& managers = world.CreateObject("Managers");
        uiManager = &managers.AddComponent<Varnholt::Manager::UIManager>();
        gameManager = &managers.AddComponent<Varnholt::Manager::GameManager>();
        progressBar = &world.CreateObject("Level Bar").AddComponent<Quillbeam::UI::Game::LevelProgressBar>();
        uiManager->levelBar = progressBar;
        Kiln::SceneObject& badgeObject = world.CreateObject("Count Badge");
        badgeObject.AddComponent<Kiln::TextLabel>();
        badge = &badgeObject.AddComponent<Varnholt::UI::UICount>();
        uiManager->uiCount = badge;
        hintPanel = &world.CreateObject("Hint Panel").AddComponent<Quillbeam::UI::Game::HintPanel>();
        uiManager->gameHintPanel = hintPanel;

        Kiln::SceneObject& rig = world.CreateObject("Camera Rig");
        rig.AddComponent<Quillbeam::Gameplay::Camera::CameraScript>();
        Kiln::SceneObject& cameraObject = world.CreateObject("Camera", &rig.Transform());
        // Ten units back along z from the origin, where the player is created, which keeps the
        // player in front of the camera for the badge test.
        cameraObject.Transform().SetPosition({0, 0, -10});
        camera = &cameraObject.AddComponent<Kiln::Camera>();

        Kiln::SceneObject& runner = world.CreateObject("Player");
        runner.SetTag("Player");
        body = &runner.AddComponent<Kiln::Rigidbody>();
        // The scene has no ground, so with gravity on the runner would fall and the positions the
        // tests expect would drift.
        body->useGravity = false;
        playerCollider = &runner.AddComponent<Kiln::SphereCollider>();
        player = &runner.AddComponent<Varnholt::Gameplay::Player>();
        movement = &runner.AddComponent<Varnholt::Gameplay::PlayerMovement>();
        movement->maxDistanceX = CorridorHalfWidth;
        gameManager->player = player;
        world.EndBatch();
        gameManager->SetEnabled(false); // no level start: the tests set the scene up themselves
    }
};

} // namespace RunnerTesting
