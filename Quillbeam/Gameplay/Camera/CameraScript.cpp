/*
 * Drives the camera rig from its target and its current state. Entering a state starts a sequence
 * of tweens, and _isStateChanged stays false until they complete. After that enableFit decides who
 * moves the rig: OnFrame eases it toward the target when the flag is off, OnAfterFrame frames
 * fitTransforms when it is on. The target has to be set before the state, because a state written
 * without a target plays no entry animation and a later SetTarget does not start one.
 */
#include "Quillbeam/Gameplay/Camera/CameraScript.hpp"

#include "core/Space.hpp"
#include "render/Camera.hpp"
#include "tween/TweenSystem.hpp"

#include <algorithm>
#include <cmath>

namespace Quillbeam::Gameplay::Camera {

namespace {

float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

// Below this the camera counts as standing on the target, or the direction as vertical.
constexpr float LookEpsilon = 1e-6f;

} // namespace

void CameraScript::OnCreate() {
    Kiln::WorldInstance<CameraScript>::Claim(*this);
    // The camera is looked up once, here; one added below the rig later is not picked up.
    _camera = GetComponentInChildren<Kiln::Camera>();
}

void CameraScript::OnDestroy() {
    Kiln::WorldInstance<CameraScript>::Release(*this);
}

Kiln::Camera* CameraScript::Camera() const {
    return _camera.Get();
}

Kiln::Transform* CameraScript::Target() const {
    Kiln::SceneObject* target = _target.Get();
    return target ? &target->Transform() : nullptr;
}

void CameraScript::SetTarget(Kiln::Transform* target) {
    // Read before _target is overwritten, since OnTargetChanged acts only on a change from no
    // target to some target.
    Kiln::Transform* oldTarget = Target();
    _target = target ? &target->Object() : nullptr;
    OnTargetChanged(oldTarget, target);
}

void CameraScript::SetCameraState(StatePtr state) {
    StatePtr oldState = std::move(_cameraStateData);
    _cameraStateData = std::move(state);
    OnCameraStateChanged(oldState, _cameraStateData);
}

// Replacing one target with another does not jump: OnFrame eases the rig across the gap.
void CameraScript::OnTargetChanged(Kiln::Transform* oldTarget, Kiln::Transform* newTarget) {
    // Only a first target, once the following state has finished entering, is jumped onto.
    if (_cameraStateData && _isStateChanged && !oldTarget && newTarget && _cameraStateData->enableFollowing) {
        Transform().SetPosition(newTarget->Position());
    }
}

void CameraScript::OnCameraStateChanged(const StatePtr& /*oldCameraState*/, const StatePtr& newCameraState) {
    Kiln::Transform* target = Target();
    if (!target || !newCameraState) {
        return;
    }
    auto& tweens = Systems<Kiln::TweenSystem>();
    // A running shake and an earlier entry write the same transforms as the tweens joined below,
    // so both are stopped first.
    if (_shakeTweener) {
        _shakeTweener->Stop();
    }
    if (_stateChangedSequence) {
        _stateChangedSequence->Stop();
    }
    // The callback goes through a reference it checks, so a sequence that completes after the rig
    // is destroyed does nothing.
    Kiln::Ref<CameraScript> self(this);
    Kiln::Sequence sequence = tweens.CreateSequence([self] {
        if (CameraScript* rig = self.Get()) {
            rig->_isStateChanged = true;
        }
    });
    _stateChangedSequence = sequence;

    const Data::CameraStateData& state = *newCameraState;
    const float duration = state.animationDuration;
    Kiln::SceneObject& root = Object();
    // A following state skips this tween because OnFrame writes the root's position every frame
    // and the two would compete. Here and below, the completion flag drops only in a branch that
    // joins a tween.
    if (state.enableRootPosition && !state.enableFollowing) {
        _isStateChanged = false;
        // goToTargetPosition wins over isRootLocal. The target's position is read once, at entry,
        // so a target that moves during the animation is not chased.
        if (state.goToTargetPosition) {
            sequence.Join(tweens.Move(root, target->Position(), duration));
        } else if (state.isRootLocal) {
            sequence.Join(tweens.MoveLocal(root, state.rootPosition, duration));
        } else {
            sequence.Join(tweens.Move(root, state.rootPosition, duration));
        }
    }
    if (state.enableRootRotation) {
        _isStateChanged = false;
        // isRootLocal wins here: copyTargetRotation is consulted only for a world rotation.
        if (state.isRootLocal) {
            sequence.Join(tweens.RotateLocal(root, state.rootRotation, duration));
        } else {
            const Kiln::Vec3 rotation = state.copyTargetRotation ? target->EulerAngles() : state.rootRotation;
            sequence.Join(tweens.Rotate(root, rotation, duration));
        }
    }
    Kiln::Camera* camera = Camera();
    if (!camera) {
        return;
    }
    if (state.enableCameraPosition) {
        _isStateChanged = false;
        sequence.Join(tweens.MoveLocal(camera->Object(), state.cameraPosition, duration));
    }
    // A state that looks at its target leaves the camera's rotation to OnFrame, so no tween is
    // joined for it.
    if (state.enableCameraRotation && !state.enableLookAtTarget) {
        _isStateChanged = false;
        sequence.Join(tweens.RotateLocal(camera->Object(), state.cameraRotation, duration));
    }
}

void CameraScript::OnFrame() {
    Kiln::Transform* target = Target();
    // Fitting states are handled in OnAfterFrame, which keeps the two from both moving the rig.
    if (!target || !_cameraStateData || _cameraStateData->enableFit) {
        return;
    }
    const Data::CameraStateData& state = *_cameraStateData;
    // smoothTime acts as a rate here: at 5 with a frame of 0.02 s, k is 0.1 and a tenth of the
    // remaining gap closes each frame. At 0 the rig stays put, and the clamp prevents overshoot on
    // a long frame.
    const float k = Clamp01(DeltaTime() * state.smoothTime);
    Kiln::Transform& rig = Transform();
    if (state.enableFollowing) {
        Kiln::Vec3 goal = target->Position();
        if (state.enableFollowingLimit) {
            // std::clamp requires minFollowX not to exceed maxFollowX. Only x is limited; y and z
            // follow freely.
            goal.x = std::clamp(goal.x, state.minFollowX, state.maxFollowX);
        }
        const Kiln::Vec3 current = rig.Position();
        rig.SetPosition(current + (goal - current) * k);
    }
    if (state.enableFollowingRotation) {
        // Component by component, without wrapping at 360: 350 toward 10 turns back through 340.
        const Kiln::Vec3 current = rig.EulerAngles();
        rig.SetEulerAngles(current + (target->EulerAngles() - current) * k);
    }
    Kiln::Camera* camera = Camera();
    if (state.enableLookAtTarget && camera) {
        Kiln::Transform& view = camera->Transform();
        const Kiln::Vec3 direction = target->Position() - view.Position();
        // The length is tested first, so the division in the second test never runs on a zero
        // length.
        const float length = glm::length(direction);
        // On the target, or straight above or below it, there is no sound look rotation: keep the current.
        if (length > LookEpsilon && glm::length(glm::cross(direction / length, Kiln::VecUp)) > LookEpsilon) {
            const Kiln::Quat look = Kiln::Space::LookRotation(direction, Kiln::VecUp);
            view.SetRotation(Kiln::Space::Nlerp(view.Rotation(), look, k));
        }
    }
}

void CameraScript::OnAfterFrame() {
    if (!_cameraStateData || !_isStateChanged || fitTransforms.empty() || !_cameraStateData->enableFit) {
        return;
    }
    // In the damping below smoothTime is a duration, so a larger value makes the rig slower, the
    // reverse of its effect in OnFrame. _fitVelocity carries the motion from one frame to the next
    // and must persist between calls.
    const Data::CameraStateData& state = *_cameraStateData;
    const float deltaTime = DeltaTime();
    Kiln::Transform& rig = Transform();
    // SmoothDamp floors the smoothing time at 0.0001 s, so a time of 0 snaps instead of dividing by 0.
    rig.SetPosition(Kiln::Space::SmoothDamp(rig.Position(), GetCenterFitTransforms(), _fitVelocity,
                                            state.smoothTime, deltaTime));
    Kiln::Camera* camera = Camera();
    if (!camera) {
        return;
    }
    const float spread = GetGreatestDistanceFitTransforms();
    // Maps the spread onto the zoom range. With the default values a spread of 25 is half of 50,
    // giving 10 + 30 * 0.5 = 25; a spread of 50 or more stays at 40.
    const float goal = state.minZoomValue +
                       (state.maxZoomValue - state.minZoomValue) * Clamp01(spread / state.maxZoomDistance);
    const float fov = camera->FieldOfView();
    // Eases by a share of the gap: zoomSpeed 2 and a frame of 0.02 s close 4 percent of it.
    camera->SetFieldOfView(fov + (goal - fov) * Clamp01(deltaTime * state.zoomSpeed));
}

// Returns the middle of the box around the live objects, not their average: x values 0, 2 and 10
// give 5, not 4. With no live object the result is the world origin.
Kiln::Vec3 CameraScript::GetCenterFitTransforms() const {
    bool any = false;
    Kiln::Vec3 min{0, 0, 0};
    Kiln::Vec3 max{0, 0, 0};
    for (const Kiln::ObjectRef& fit : fitTransforms) {
        Kiln::SceneObject* object = fit.Get();
        if (!object) {
            continue;
        }
        const Kiln::Vec3 position = object->Transform().Position();
        // The first live object sets both corners, so the zero starting values never stretch the
        // box.
        min = any ? glm::min(min, position) : position;
        max = any ? glm::max(max, position) : position;
        any = true;
    }
    return (min + max) * 0.5f;
}

// Measures the spread along world x only: objects at x -3, 1 and 6 give 9, however far apart they
// are in y or z. One live object, or none, gives 0.
float CameraScript::GetGreatestDistanceFitTransforms() const {
    bool any = false;
    float minX = 0;
    float maxX = 0;
    for (const Kiln::ObjectRef& fit : fitTransforms) {
        Kiln::SceneObject* object = fit.Get();
        if (!object) {
            continue;
        }
        const float x = object->Transform().Position().x;
        minX = any ? std::min(minX, x) : x;
        maxX = any ? std::max(maxX, x) : x;
        any = true;
    }
    return maxX - minX;
}

void CameraScript::Shake(float duration, float strength) {
    Kiln::Camera* camera = Camera();
    if (!camera) {
        return;
    }
    const bool looksAtTarget = _cameraStateData && _cameraStateData->enableLookAtTarget;
    // A shake started during another first puts the camera back at the old rest rotation, so the
    // offsets do not build up. When the state looks at the target, OnFrame steers the rotation and
    // it is left alone.
    if (_shakeTweener) {
        _shakeTweener->Stop();
        if (!looksAtTarget) {
            camera->Transform().SetRotation(_initialCameraRotation);
        }
    }
    // Without a state the shake returns to an unedited state's camera rotation (none).
    const Kiln::Vec3 rest = _cameraStateData ? _cameraStateData->cameraRotation : Kiln::VecZero;
    _initialCameraRotation = Kiln::Space::FromEuler(rest);
    Kiln::Ref<CameraScript> self(this);
    Kiln::TweenOptions options;
    // The state is read when the shake completes, not when it starts, so a switch to a look-at
    // state in between leaves the rotation to OnFrame.
    options.onComplete = [self] {
        CameraScript* rig = self.Get();
        if (!rig || (rig->_cameraStateData && rig->_cameraStateData->enableLookAtTarget)) {
            return;
        }
        if (Kiln::Camera* view = rig->Camera()) {
            view->Transform().SetRotation(rig->_initialCameraRotation);
        }
    };
    _shakeTweener = Systems<Kiln::TweenSystem>().ShakeRotation(camera->Object(), duration, strength, 10,
                                                               90.0f, true, std::move(options));
}

// Before the first shake there is no handle and the call does nothing. Otherwise the camera takes
// its rest rotation at once, without easing.
void CameraScript::StopShaking() {
    if (!_shakeTweener) {
        return;
    }
    _shakeTweener->Stop();
    if (Kiln::Camera* camera = Camera()) {
        camera->Transform().SetRotation(_initialCameraRotation);
    }
}

} // namespace Quillbeam::Gameplay::Camera
