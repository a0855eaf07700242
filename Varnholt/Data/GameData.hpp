// The game's one configuration asset: the tuning of the player, the objectives and the UI, the templates
// copied at run time and the named camera states.
//
// There is one shared instance, loaded on first use from the resource folder "Varnholt/Resources".
// Readers fetch it at the moment of use (GameData::Instance().playerSettings.speed) and never write it.
// The camera states are not copied into this asset: each entry refers to its state asset by path
// ("Camera States/Normal"), so a state is edited in one place; the configuration package restores the
// dictionary with the other fields. Instance() (from ConfigAsset) gives the shared instance.
#pragma once

#include "Quillbeam/Data/CameraStateData.hpp"
#include "assets/ConfigAsset.hpp"
#include "core/Types.hpp"
#include "scene/Fields.hpp"
#include "scene/Ref.hpp"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Varnholt::Data {

class GameData : public Kiln::ConfigAsset<GameData> {
public:
    static constexpr std::string_view ResourceFolder = "Varnholt/Resources";

    struct PrefabSettings {
        Kiln::ObjectRef toothPrefab;
        Kiln::ObjectRef destructiveToothPrefab;
        Kiln::ObjectRef multiplierSlotPrefab;

        static auto Fields() {
            return Kiln::FieldList(
                Kiln::Field("toothPrefab", &PrefabSettings::toothPrefab),
                Kiln::Field("destructiveToothPrefab", &PrefabSettings::destructiveToothPrefab),
                Kiln::Field("multiplierSlotPrefab", &PrefabSettings::multiplierSlotPrefab));
        }
    };

    struct PlayerSettings {
        int startToothCount = 0;
        float speed = 0;
        float moveSensivity = 0;
        float followSpeed = 0;
        float fakeRotateAngle = 0;

        static auto Fields() {
            return Kiln::FieldList(Kiln::Field("startToothCount", &PlayerSettings::startToothCount),
                                   Kiln::Field("speed", &PlayerSettings::speed),
                                   Kiln::Field("moveSensivity", &PlayerSettings::moveSensivity),
                                   Kiln::Field("followSpeed", &PlayerSettings::followSpeed),
                                   Kiln::Field("fakeRotateAngle", &PlayerSettings::fakeRotateAngle));
        }
    };

    struct ObjectiveSettings {
        float goingTargetSpeed = 0;
        float startObjectiveDelay = 0;
        float biteOffset = 0;
        int maxValue = 0;
        Kiln::Color minColor{0, 0, 0, 0};
        Kiln::Color maxColor{0, 0, 0, 0};
        Kiln::Vec3 valueTextOffset{0, 0, 0};
        float splashParticleProbability = 0;

        static auto Fields() {
            using S = ObjectiveSettings;
            return Kiln::FieldList(
                Kiln::Field("goingTargetSpeed", &S::goingTargetSpeed),
                Kiln::Field("startObjectiveDelay", &S::startObjectiveDelay),
                Kiln::Field("biteOffset", &S::biteOffset), Kiln::Field("maxValue", &S::maxValue),
                Kiln::Field("minColor", &S::minColor), Kiln::Field("maxColor", &S::maxColor),
                Kiln::Field("valueTextOffset", &S::valueTextOffset),
                Kiln::Field("splashParticleProbability", &S::splashParticleProbability));
        }
    };

    struct UISettings {
        Kiln::Vec3 coinTargetOffset{0, 0, 0};

        static auto Fields() {
            return Kiln::FieldList(Kiln::Field("coinTargetOffset", &UISettings::coinTargetOffset));
        }
    };

    // Ordered with a transparent comparison, so that a state is found by a view of its name.
    using CameraStates =
        std::map<std::string, std::shared_ptr<Quillbeam::Data::CameraStateData>, std::less<>>;

    CameraStates cameraStates;
    PrefabSettings prefabSettings;
    PlayerSettings playerSettings;
    ObjectiveSettings objectiveSettings;
    UISettings uiSettings;

    static auto Fields() {
        return Kiln::FieldList(Kiln::Field("cameraStates", &GameData::cameraStates),
                               Kiln::Field("prefabSettings", &GameData::prefabSettings),
                               Kiln::Field("playerSettings", &GameData::playerSettings),
                               Kiln::Field("objectiveSettings", &GameData::objectiveSettings),
                               Kiln::Field("uiSettings", &GameData::uiSettings));
    }
};

} // namespace Varnholt::Data
