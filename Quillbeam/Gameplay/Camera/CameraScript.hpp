// The camera rig: a root object carrying this component, with the game's camera on it or below it.
//
// The rig has one target and one camera state. Writing a state animates the root and the camera to the
// placement the state names, all tweens joined in one sequence; the flag _isStateChanged turns true when
// that sequence completes. Every frame the rig follows, turns with and looks at the target as the state
// says (not waiting for the entry animation); after the frame it frames the fit transforms, but only
// once the entry animation has completed. The rig also shakes the camera's rotation on demand.
//
// The target is held as an object reference, so a destroyed target reads as none.
#pragma once

#include "Quillbeam/Data/CameraStateData.hpp"
#include "runtime/Behaviour.hpp"
#include "runtime/WorldInstance.hpp"
#include "tween/Sequence.hpp"
#include "tween/TweenHandle.hpp"

#include "render/Camera.hpp"
#include <memory>
#include <optional>
#include <vector>

namespace Quillbeam::Gameplay::Camera {

class CameraScript : public Kiln::Behaviour {
public:
    using StatePtr = std::shared_ptr<Data::CameraStateData>;

    // Its world's one live rig (runtime/WorldInstance.hpp).
    static CameraScript* Instance() { return Kiln::WorldInstance<CameraScript>::Current(); }

    std::vector<Kiln::ObjectRef> fitTransforms;

    Kiln::Camera* Camera() const;

    Kiln::Transform* Target() const;
    void SetTarget(Kiln::Transform* target);
    const StatePtr& CameraState() const { return _cameraStateData; }
    void SetCameraState(StatePtr state);
    bool IsStateChanged() const { return _isStateChanged; }

    void Shake(float duration, float strength);
    void StopShaking();

    Kiln::Vec3 GetCenterFitTransforms() const;
    float GetGreatestDistanceFitTransforms() const;

    void OnCreate() override;
    void OnFrame() override;
    void OnAfterFrame() override;
    void OnDestroy() override;

    static auto Fields() {
        return Kiln::FieldList(Kiln::Field("fitTransforms", &CameraScript::fitTransforms));
    }

private:
    void OnTargetChanged(Kiln::Transform* oldTarget, Kiln::Transform* newTarget);
    void OnCameraStateChanged(const StatePtr& oldCameraState, const StatePtr& newCameraState);

    Kiln::Vec3 _fitVelocity{0, 0, 0};
    Kiln::ObjectRef _target;
    StatePtr _cameraStateData;
    bool _isStateChanged = false;
    std::optional<Kiln::Sequence> _stateChangedSequence;
    std::optional<Kiln::TweenHandle> _shakeTweener;
    Kiln::Quat _initialCameraRotation{1, 0, 0, 0};
    Kiln::Ref<Kiln::Camera> _camera;
};

} // namespace Quillbeam::Gameplay::Camera
