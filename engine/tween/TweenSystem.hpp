// The tweening library: values of scene objects (position, rotation, scale, a path along a Bezier
// segment, a rotation shake) or any float, driven from a start value to an end value over a duration
// under an ease. One system per world; its owner registers it (world.SetSystem<TweenSystem>(this)) and
// the frame loop calls Update once per frame in the tweens phase.
//
// Shape. Tweens live in one flat pool of plain records (Tween), walked in a loop and dispatched on their
// kind; there is no object or virtual call per tween. The pool, its side pools (Bezier tables, shake
// state) and the bookkeeping lists are reserved to the capacity up front, and a finished slot is
// reused, so running and restarting tweens allocates nothing. Going past the capacity grows the storage
// and logs one warning; a tween is never dropped. Handles are a slot index plus a generation, so a stale
// handle reads as inactive and can never stop the tween that reused its slot.
//
// Rules.
// - A tween takes its start value when it starts: at creation, or when its delay has run out.
// - A tween created during an update first moves on the next update.
// - Rotations blend from the start to the target rotation along the shortest way.
// - A tween whose target object is destroyed (or queued for destruction) stops quietly: no callback.
// - Completion callbacks run after the walk over the pool, in slot order, then the callbacks of the
//   sequences that completed. A callback may start, stop or stop every tween: a tween stopped before its
//   callback has run does not complete. An exception from a callback or setter is logged and the update
//   goes on.
// - Stopping never completes: the value stays where it is and the callback does not run.
#pragma once

#include "scene/World.hpp"
#include "tween/BezierPath.hpp"
#include "tween/BezierSegment.hpp"
#include "tween/Ease.hpp"
#include "tween/RotationShake.hpp"
#include "tween/Sequence.hpp"
#include "tween/SequenceSlot.hpp"
#include "tween/Tween.hpp"
#include "tween/TweenHandle.hpp"
#include "tween/TweenOptions.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace Kiln {

class TweenSystem {
public:
    static constexpr std::size_t DefaultTweenCapacity = 256;
    static constexpr std::size_t DefaultSequenceCapacity = 16;

    explicit TweenSystem(World& world);
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // Reserves room for this many tweens and sequences at once (never less than are running).
    void SetCapacity(std::size_t tweens, std::size_t sequences);
    std::size_t TweenCapacity() const { return _tweenCapacity; }
    std::size_t SequenceCapacity() const { return _sequenceCapacity; }

    // The ease of tweens created without one (OutQuad unless changed).
    void SetDefaultEase(Ease ease) { _defaultEase = ease; }
    Ease DefaultEase() const { return _defaultEase; }

    // World and local position.
    TweenHandle Move(SceneObject& target, const Vec3& position, float duration, TweenOptions options = {});
    TweenHandle MoveLocal(SceneObject& target, const Vec3& position, float duration,
                          TweenOptions options = {});
    // World and local rotation, to Euler angles in degrees, along the shortest way.
    TweenHandle Rotate(SceneObject& target, const Vec3& eulerAngles, float duration,
                       TweenOptions options = {});
    TweenHandle RotateLocal(SceneObject& target, const Vec3& eulerAngles, float duration,
                            TweenOptions options = {});
    // Local scale, per axis or uniform.
    TweenHandle Scale(SceneObject& target, const Vec3& scale, float duration, TweenOptions options = {});
    TweenHandle Scale(SceneObject& target, float uniformScale, float duration, TweenOptions options = {});
    // Any float, handed to `setter` every update. With an owner, the tween stops quietly when the owner
    // is destroyed. The setter is stored once, at creation.
    TweenHandle Float(const SceneObject* owner, float from, float to, float duration,
                      std::function<void(float)> setter, TweenOptions options = {});
    // World position along the curve, at a distance along its length that follows the eased progress
    // (so at constant speed under Linear). `resolution` steps measure the curve (1 to 64).
    TweenHandle MoveAlongCurve(SceneObject& target, const BezierSegment& curve, float duration,
                               int resolution, TweenOptions options = {});
    // Shakes the local rotation around its start: strength in degrees per axis, vibrato in swings per
    // second, randomness in degrees (0 to 180), fadeOut shrinking the swings to nothing at the end. The
    // rotation is back at its start when the shake completes. Swings are drawn from the world's random.
    TweenHandle ShakeRotation(SceneObject& target, float duration, const Vec3& strength, int vibrato = 10,
                              float randomness = 90, bool fadeOut = true, TweenOptions options = {});
    TweenHandle ShakeRotation(SceneObject& target, float duration, float strength, int vibrato = 10,
                              float randomness = 90, bool fadeOut = true, TweenOptions options = {});

    Sequence CreateSequence(std::function<void()> onComplete = {});

    // Advances every tween by deltaTime seconds, then runs the callbacks of what completed.
    void Update(float deltaTime);

    void Stop(TweenHandle tween);
    bool IsActive(TweenHandle tween) const;
    void Join(Sequence sequence, TweenHandle tween);
    void SetOnComplete(Sequence sequence, std::function<void()> callback);
    void Stop(Sequence sequence);
    bool IsActive(Sequence sequence) const;
    // Stops every tween and sequence without completing any.
    void StopAll();
    // Stops the tweens that act on `object` (and the sequences they belong to); returns how many.
    int StopTweensOf(const SceneObject& object);

    std::size_t ActiveTweenCount() const { return _activeTweens; }
    std::size_t ActiveSequenceCount() const { return _activeSequences; }

private:
    struct Callbacks {
        std::function<void()> onComplete;
        std::function<void(float)> setter;
    };
    struct Due {
        std::uint32_t index;
        std::uint32_t generation;
    };

    std::uint32_t Create(Tween::Kind kind, const SceneObject* target, float duration, TweenOptions& options);
    TweenHandle Finish(std::uint32_t index);
    std::uint32_t AcquireTween();
    void ReserveTweens(std::size_t capacity);
    void ReserveSequences(std::size_t capacity);
    void TakeStartValue(Tween& tween);
    void Advance(std::uint32_t index, float deltaTime);
    void Apply(std::uint32_t index, SceneObject* object, float progress);
    void CallSetter(std::uint32_t index, float value);
    void FireCompletions();
    void CompleteSequences();
    void StopTween(std::uint32_t index);
    void ReleaseTween(std::uint32_t index);
    void StopSequence(std::uint32_t index);
    void ReleaseSequence(std::uint32_t index);

    World& _world;
    std::vector<Tween> _tweens;
    std::vector<Callbacks> _callbacks; // parallel to _tweens
    std::vector<std::uint32_t> _freeTweens;
    std::vector<BezierPath> _paths;
    std::vector<std::uint32_t> _freePaths;
    std::vector<RotationShake> _shakes;
    std::vector<std::uint32_t> _freeShakes;
    std::vector<Due> _completing;
    std::vector<SequenceSlot> _sequences;
    std::vector<std::function<void()>> _sequenceCallbacks; // parallel to _sequences
    std::vector<std::uint32_t> _freeSequences;
    std::vector<Due> _sequencesDone;

    std::size_t _tweenCapacity = 0;
    std::size_t _sequenceCapacity = 0;
    std::size_t _activeTweens = 0;
    std::size_t _activeSequences = 0;
    bool _warnedTweens = false;
    bool _warnedSequences = false;
    bool _updating = false;
    std::uint32_t _updateIndex = 0;
    Ease _defaultEase = Ease::OutQuad;
};

} // namespace Kiln
