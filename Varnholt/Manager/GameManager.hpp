// This game's manager. At start-up it initialises the analytics, attribution and tweening services and
// shows the saved coin total; at level start it builds the level from templates (level copy,
// environment, sky colours), places the player and the camera, gives the player its starting teeth and
// reports the start; it reports completion and failure, counts attempts and measures the player's
// progress along the level.
//
// Templates, environments and sky colours are picked by (level - 1) modulo each list's length, so the
// three lists may differ in length. The services are world systems and are required.
#pragma once

#include "Quillbeam/Manager/BaseGameManager.hpp"
#include "Varnholt/Model/SkyboxColorModel.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace Varnholt::Gameplay {
class Player;
} // namespace Varnholt::Gameplay

namespace Varnholt::Manager {

class GameManager : public Quillbeam::Manager::BaseGameManager {
public:
    static constexpr int TweenCapacity = 1500;
    static constexpr int SequenceCapacity = 50;

    // The live game manager when it is this game's, otherwise null.
    static GameManager* Instance() {
        BaseGameManager* live = BaseGameManager::Instance();
        // The component type remembers the answer: a cast would walk the class tree at every call.
        return live && live->Type().Is<GameManager>(*live) ? static_cast<GameManager*>(live) : nullptr;
    }

    Kiln::Ref<Gameplay::Player> player;
    std::vector<Kiln::ObjectRef> levels;
    std::vector<Kiln::ObjectRef> environments;
    std::vector<Model::SkyboxColorModel> skyboxColors;

    // 0 at the spawn point, 1 at the finish; not clamped. 0 when the spawn point is the finish.
    float GameProgress() const;
    int AttemptNum() const;
    void SetAttemptNum(int attempt);

    // "level_01" for 1, "level_123" for 123.
    std::string LevelName() const;

    void OnInitialize() override;
    void OnLateInitialize() override;
    void OnLevelStart() override;
    void OnLevelCompleted() override;
    void OnLevelFailed() override;

    static auto Fields() {
        return std::tuple_cat(BaseGameManager::Fields(),
                              Kiln::FieldList(Kiln::Field("player", &GameManager::player),
                                              Kiln::Field("levels", &GameManager::levels),
                                              Kiln::Field("environments", &GameManager::environments),
                                              Kiln::Field("skyboxColors", &GameManager::skyboxColors)));
    }

private:
    void InitAttribution(std::string_view appToken);
    void BuildLevel();
    void ApplySky(const Model::SkyboxColorModel& sky);

    Kiln::Vec3 _finishPosition{0, 0, 0};
    float _maxDistance = 0;
};

} // namespace Varnholt::Manager
