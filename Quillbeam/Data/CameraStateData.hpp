// One named camera configuration, made as an asset: whether the rig follows, turns with, looks at or
// frames its target, how fast, and to which root and camera placement it animates when the state is
// entered. Vectors are world units, rotations Euler degrees. Only the four framing numbers have
// defaults; everything else starts switched off at zero.
#pragma once

#include "core/Types.hpp"
#include "scene/Fields.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace Kiln {
class AssetCache;
} // namespace Kiln

namespace Quillbeam::Data {

class CameraStateData {
public:
    // Where the state assets live: this prefix followed by the state's name.
    static constexpr std::string_view ResourceFolder = "Camera States/";

    // The state asset named fileName ("Camera States/" + fileName), or null when there is none.
    static std::shared_ptr<CameraStateData> FromName(Kiln::AssetCache& assets, std::string_view fileName);
    // The same through the current world's configuration source; null when none is installed.
    static std::shared_ptr<CameraStateData> FromName(std::string_view fileName);

    bool isRootLocal = false;
    bool enableFit = false;
    bool enableFollowing = false;
    bool enableFollowingRotation = false;
    bool enableLookAtTarget = false;
    float minZoomValue = 10;
    float maxZoomValue = 40;
    float maxZoomDistance = 50;
    float zoomSpeed = 2;
    float smoothTime = 0;
    float animationDuration = 0;
    bool enableFollowingLimit = false;
    float minFollowX = 0;
    float maxFollowX = 0;
    bool enableRootPosition = false;
    bool goToTargetPosition = false;
    Kiln::Vec3 rootPosition{0, 0, 0};
    bool enableRootRotation = false;
    bool copyTargetRotation = false;
    Kiln::Vec3 rootRotation{0, 0, 0};
    bool enableCameraPosition = false;
    Kiln::Vec3 cameraPosition{0, 0, 0};
    bool enableCameraRotation = false;
    Kiln::Vec3 cameraRotation{0, 0, 0};

    static auto Fields() {
        using S = CameraStateData;
        return Kiln::FieldList(
            Kiln::Field("isRootLocal", &S::isRootLocal), Kiln::Field("enableFit", &S::enableFit),
            Kiln::Field("enableFollowing", &S::enableFollowing),
            Kiln::Field("enableFollowingRotation", &S::enableFollowingRotation),
            Kiln::Field("enableLookAtTarget", &S::enableLookAtTarget),
            Kiln::Field("minZoomValue", &S::minZoomValue), Kiln::Field("maxZoomValue", &S::maxZoomValue),
            Kiln::Field("maxZoomDistance", &S::maxZoomDistance), Kiln::Field("zoomSpeed", &S::zoomSpeed),
            Kiln::Field("smoothTime", &S::smoothTime),
            Kiln::Field("animationDuration", &S::animationDuration),
            Kiln::Field("enableFollowingLimit", &S::enableFollowingLimit),
            Kiln::Field("minFollowX", &S::minFollowX), Kiln::Field("maxFollowX", &S::maxFollowX),
            Kiln::Field("enableRootPosition", &S::enableRootPosition),
            Kiln::Field("goToTargetPosition", &S::goToTargetPosition),
            Kiln::Field("rootPosition", &S::rootPosition),
            Kiln::Field("enableRootRotation", &S::enableRootRotation),
            Kiln::Field("copyTargetRotation", &S::copyTargetRotation),
            Kiln::Field("rootRotation", &S::rootRotation),
            Kiln::Field("enableCameraPosition", &S::enableCameraPosition),
            Kiln::Field("cameraPosition", &S::cameraPosition),
            Kiln::Field("enableCameraRotation", &S::enableCameraRotation),
            Kiln::Field("cameraRotation", &S::cameraRotation));
    }
};

} // namespace Quillbeam::Data
