/*
 * Takes a level from service start-up to its reported result. Start-up opens the services, late
 * initialisation shows the stored coins and starts the saved level, and a level start counts the
 * attempt, reports it and then builds the scene. Building leaves behind the finish position and
 * the distance to it from the spawn point, which the progress measure relies on afterwards. The
 * attempt count is kept in the key-value store alone, so each hook reads it back from there and
 * completion may clear it only after its reports.
 */
#include "Varnholt/Manager/GameManager.hpp"

#include "Varnholt/Events/GameEvents.hpp"

#include "Quillbeam/Gameplay/Camera/CameraScript.hpp"
#include "Varnholt/Data/GameData.hpp"
#include "Varnholt/Data/StoredValues.hpp"
#include "Varnholt/Gameplay/Level.hpp"
#include "Varnholt/Gameplay/Player.hpp"
#include "Varnholt/Manager/UIManager.hpp"
#include "core/Saturating.hpp"
#include "physics/Collider.hpp"
#include "render/RenderSettings.hpp"
#include "services/Attribution.hpp"
#include "services/AttributionToken.hpp"
#include "services/EventAnalytics.hpp"
#include "services/GeneralAnalytics.hpp"
#include "storage/KeyValueStore.hpp"
#include "tween/TweenSystem.hpp"

#include <glm/geometric.hpp>

#include <stdexcept>

namespace Varnholt::Manager {

namespace {

constexpr std::string_view FinishTag = "Finish";
constexpr std::string_view NormalState = "Normal";
constexpr std::string_view SkyBottomProperty = "_SkyColor1";
constexpr std::string_view SkyTopProperty = "_SkyColor2";

// (level - 1) modulo the list's length, for a list that is not empty.
std::size_t CycleIndex(int level, std::size_t length) {
    // Widened before subtracting, so even the lowest int level cannot overflow. With 3 entries,
    // level 7 gives 6 % 3 = 0, the first entry; level 0 gives -1 % 3 = -1, which the next lines
    // lift to 2, the last entry.
    const long long count = static_cast<long long>(length);
    const long long index = (static_cast<long long>(level) - 1) % count;
    return static_cast<std::size_t>(index < 0 ? index + count : index);
}

// Content the level cannot start without (checked before play by the content validator). Failing here
// with a message is the sound form of what would otherwise be a null dereference or a division by zero.
template <class T>
T& Required(T* item, std::string_view what) {
    if (!item) {
        throw std::logic_error(std::string(what) + " is missing");
    }
    return *item;
}

template <class T>
const T& Cycled(const std::vector<T>& list, int level, std::string_view what) {
    // Tested before CycleIndex, which would otherwise take a remainder by zero. The returned
    // reference points into the list, so the list must not change while it is in use.
    if (list.empty()) {
        throw std::logic_error(std::string(what) + " is empty");
    }
    return list[CycleIndex(level, list.size())];
}

} // namespace

float GameManager::GameProgress() const {
    // A spawn point on the finish has no way to go: report no progress rather than 0 / 0.
    if (_maxDistance <= 0 || !player) {
        return 0;
    }
    // Measured in a straight line to the finish, not along the track. With a distance of 100 at
    // the start, a player 25 away has 0.75, and one who strays to 120 away has -0.2.
    return 1 - glm::distance(player->Transform().Position(), _finishPosition) / _maxDistance;
}

int GameManager::AttemptNum() const {
    return Data::StoredValues::AttemptRule.Read(Systems<Kiln::KeyValueStore>());
}

void GameManager::SetAttemptNum(int attempt) {
    // Writes under the key of the same rule that AttemptNum reads with, so the two must change
    // together.
    Systems<Kiln::KeyValueStore>().SetInt(Data::StoredValues::AttemptRule.key, attempt);
}

std::string GameManager::LevelName() const {
    return Kiln::EventAnalytics::LevelName(CurrentLevel());
}

void GameManager::OnInitialize() {
    Systems<Kiln::GeneralAnalytics>().Initialize();
    InitAttribution(Kiln::AttributionToken::Resolve(Systems<Kiln::ApplicationIdentity>()));
    Systems<Kiln::EventAnalytics>().GameStart();
    Systems<Kiln::TweenSystem>().SetCapacity(TweenCapacity, SequenceCapacity);
}

void GameManager::InitAttribution(std::string_view appToken) {
    Kiln::AttributionConfig config;
    config.appToken = std::string(appToken);
    config.environment = Kiln::AttributionEnvironment::Production;
    config.allowSuppressLogLevel = true;
    config.logLevel = Kiln::AttributionLogLevel::Info;
    config.sendInBackground = true;
    Systems<Kiln::Attribution>().Start(config);
}

void GameManager::OnLateInitialize() {
    // The coin bar is optional: without it the total is not shown, but the level still starts.
    if (UIManager* ui = UIManager::Instance(); ui && ui->uiCoinBar) {
        ui->uiCoinBar->SetValue(Data::StoredValues::CoinRule.Read(Systems<Kiln::KeyValueStore>()));
    }
    StartLevel(SavedLevel());
}

void GameManager::OnLevelStart() {
    BaseGameManager::OnLevelStart();
    // Saturating, so a stored count at the int limit stays there instead of wrapping to a negative
    // one. It is stored before the reports, so a listener that reads AttemptNum sees the same
    // number it is handed.
    const int attempt = Kiln::SaturatingAdd(AttemptNum(), 1);
    SetAttemptNum(attempt);
    Systems<Kiln::EventAnalytics>().LevelStart(LevelName(), attempt);
    Events::GameEvents::Announce(
        World(), [&](Events::GameEventListener& l) { l.OnLevelStart(CurrentLevel(), attempt); });
    // Comes after the announcement, so listeners hear of the start before the level copy exists
    // and the player is placed.
    BuildLevel();
}

void GameManager::BuildLevel() {
    const int level = CurrentLevel();
    ApplySky(Cycled(skyboxColors, level, "skyboxColors"));
    // Only switches the chosen environment on; the others keep whatever state they already have.
    Required(Cycled(environments, level, "environments").Get(), "environment").SetActive(true);

    const Kiln::SceneObject& levelTemplate =
        Required(Cycled(levels, level, "levels").Get(), "level template");
    const Kiln::Transform& placement = levelTemplate.Transform();
    Kiln::SceneObject& copy = World().Copy(levelTemplate, placement.Position(), placement.Rotation());
    const Gameplay::Level& levelData = Required(copy.GetComponent<Gameplay::Level>(), "Level component");

    // Searched for after the copy is made, so that a finish belonging to the level template can be
    // found. The search covers the world, not just the copy.
    Kiln::SceneObject& finish = Required(World().FindWithTag(FinishTag), "object tagged \"Finish\"");
    _finishPosition = Required(finish.GetComponent<Kiln::Collider>(), "finish collider").Bounds().center;
    const Kiln::Vec3 spawn = levelData.WorldSpawnPoint();
    // Taken from the spawn point because the player is moved there only further down; its present
    // position would give a wrong scale for GameProgress.
    _maxDistance = glm::distance(spawn, _finishPosition);

    Gameplay::Player& runner = Required(player.Get(), "player");
    auto& rig = Required(Quillbeam::Gameplay::Camera::CameraScript::Instance(), "camera rig");
    rig.SetTarget(&runner.Transform());
    rig.SetCameraState(Data::GameData::Instance().cameraStates.at(std::string(NormalState)));

    runner.Transform().SetPosition(spawn);
    runner.multiplierStack->ChangeCount(Data::GameData::Instance().playerSettings.startToothCount);
}

void GameManager::ApplySky(const Model::SkyboxColorModel& sky) {
    Kiln::Material& material = Systems<Kiln::RenderSettings>().SkyMaterial();
    // The property numbered 1 takes the bottom colour and 2 the top, the reverse of the model's
    // field order; swapping them would turn the gradient upside down.
    material.SetColor(SkyBottomProperty, sky.BottomColor);
    material.SetColor(SkyTopProperty, sky.TopColor);
}

void GameManager::OnLevelCompleted() {
    Systems<Kiln::EventAnalytics>().LevelComplete(LevelName(), AttemptNum());
    const UIManager* ui = UIManager::Instance();
    // The bar's value wins when there is a bar; the stored total only stands in for it.
    const int coins = ui && ui->uiCoinBar ? ui->uiCoinBar->Value()
                                          : Data::StoredValues::CoinRule.Read(Systems<Kiln::KeyValueStore>());
    Events::GameEvents::Announce(World(), [&](Events::GameEventListener& l) {
        l.OnLevelComplete(CurrentLevel(), AttemptNum(), coins);
    });
    // Cleared only after analytics and listeners have read the count, so that the next level start
    // counts 1.
    SetAttemptNum(0);
    BaseGameManager::OnLevelCompleted();
}

// Leaves the attempt count alone, unlike completion: after failing attempt 2, the next start
// reports attempt 3.
void GameManager::OnLevelFailed() {
    Systems<Kiln::EventAnalytics>().LevelFail(LevelName(), AttemptNum());
    Events::GameEvents::Announce(
        World(), [&](Events::GameEventListener& l) { l.OnLevelFail(CurrentLevel(), AttemptNum()); });
    BaseGameManager::OnLevelFailed();
}

} // namespace Varnholt::Manager
