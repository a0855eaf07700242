/*
 * Runs a pool of tweens and the sequences that group them. A tween is set up by Create, filled in
 * by its caller and started by Finish, or by Advance once its delay is over. Update moves the live
 * tweens, then runs the completion callbacks of those that reached their end, then completes the
 * sequences with nothing left to wait for. Slots are reused through free lists, and releasing one
 * raises its generation, so older handles and queued entries no longer match. User callbacks may
 * start or stop tweens, so pool references must not be kept across them.
 */
#include "tween/TweenSystem.hpp"

#include "core/Log.hpp"
#include "core/Space.hpp"

#include <algorithm>
#include <cmath>
#include <exception>

namespace Kiln {
namespace {

// Stores the quaternion as x, y, z, w; ToQuat must read it back in the same layout.
Vec4 FromQuat(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
Quat ToQuat(const Vec4& v) {
    // The quaternion constructor takes w first, while the stored vector keeps it last.
    return {v.w, v.x, v.y, v.z};
}

// Called on every release, so that a handle to the ended tween or sequence stops matching the
// slot. At 4294967295 the increment wraps to 0 and is moved on to 1.
void NextGeneration(std::uint32_t& generation) {
    if (++generation == 0) {
        generation = 1; // 0 never names a live slot
    }
}

// Keeps an exception from user code inside this call. If one escaped, the rest of the update would
// be skipped and _updating would stay true, so each later Update would return at once.
template <class Fn>
void RunLogged(const char* what, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& error) {
        Log::Error(fmt::format("Tween {} failed: {}", what, error.what()));
    } catch (...) {
        Log::Error(fmt::format("Tween {} failed: unknown exception", what));
    }
}

} // namespace

TweenSystem::TweenSystem(World& world) : _world(world) {
    SetCapacity(DefaultTweenCapacity, DefaultSequenceCapacity);
}

void TweenSystem::SetCapacity(std::size_t tweens, std::size_t sequences) {
    // A request below the number of slots already made is raised to that number: asking for 10
    // with 40 slots in the pool gives a capacity of 40.
    _tweenCapacity = std::max(tweens, _tweens.size());
    _sequenceCapacity = std::max(sequences, _sequences.size());
    ReserveTweens(_tweenCapacity);
    ReserveSequences(_sequenceCapacity);
}

void TweenSystem::ReserveTweens(std::size_t capacity) {
    // Every list that can hold one entry per tween, so that none grows while tweens run.
    _tweens.reserve(capacity);
    _callbacks.reserve(capacity);
    _freeTweens.reserve(capacity);
    // A tween holds at most one path or one shake, and a side slot is added only when none is
    // free, so one entry per tween is enough for these pools too.
    _paths.reserve(capacity);
    _freePaths.reserve(capacity);
    _shakes.reserve(capacity);
    _freeShakes.reserve(capacity);
    // A slot enters this list at most once per update: a tween placed in a reused slot during the
    // walk does not move until the next update.
    _completing.reserve(capacity);
}

void TweenSystem::ReserveSequences(std::size_t capacity) {
    _sequences.reserve(capacity);
    _sequenceCallbacks.reserve(capacity);
    _freeSequences.reserve(capacity);
    _sequencesDone.reserve(capacity);
}

// Returns a slot index, preferring the slot released last. The slot still holds its old record
// apart from what ReleaseTween reset, so Create has to overwrite it. A new slot may move the whole
// pool in memory, which is why callers take references only after this call.
std::uint32_t TweenSystem::AcquireTween() {
    ++_activeTweens;
    if (!_freeTweens.empty()) {
        const std::uint32_t index = _freeTweens.back();
        _freeTweens.pop_back();
        return index;
    }
    if (_tweens.size() == _tweenCapacity) {
        // Doubling keeps growth rare: 100 becomes 200. The floor of 16 covers a capacity of 0,
        // which doubling alone would leave at 0.
        const std::size_t grown = std::max<std::size_t>(_tweenCapacity * 2, 16);
        // The warning is given for the first growth only; later ones are silent.
        if (!_warnedTweens) {
            _warnedTweens = true;
            Log::Warning(
                fmt::format("Tween capacity of {} exceeded: growing to {}; raise it with SetCapacity",
                            _tweenCapacity, grown));
        }
        _tweenCapacity = grown;
        ReserveTweens(grown);
    }
    _tweens.emplace_back();
    // Grows in step with _tweens, since both are read with the same index.
    _callbacks.emplace_back();
    return static_cast<std::uint32_t>(_tweens.size() - 1);
}

// First half of starting a tween. The caller must then set the end value and any side slot, and
// call Finish. The completion callback is taken out of the caller's options.
std::uint32_t TweenSystem::Create(Tween::Kind kind, const SceneObject* target, float duration,
                                  TweenOptions& options) {
    const std::uint32_t index = AcquireTween();
    Tween& tween = _tweens[index];
    // The generation is carried over the reset. Going back to the default of 1 could make an old
    // handle to this slot match again.
    const std::uint32_t generation = tween.generation;
    tween = Tween{};
    tween.generation = generation;
    tween.kind = kind;
    tween.target = ObjectRef(target);
    // Kept apart from the reference so that Advance can tell a float tween that never had an owner
    // from a tween whose target has since been lost.
    tween.hasTarget = target != nullptr;
    tween.duration = duration;
    tween.delay = options.delay > 0 ? options.delay : 0; // also NaN
    tween.ease = options.ease.value_or(_defaultEase);
    tween.bornInUpdate = _updateIndex;
    // Every tween starts out as Delayed; Finish turns one without a delay into Running.
    tween.state = Tween::State::Delayed;
    // A slot's callback is empty once released, so handing it over is a swap (no old callback to end).
    _callbacks[index].onComplete.swap(options.onComplete);
    return index;
}

// Second half of starting a tween. Without a delay the start value is taken now, at creation, not
// at the first update. A shake's `extra` must be set before this call, because TakeStartValue uses
// it to reach the shake.
TweenHandle TweenSystem::Finish(std::uint32_t index) {
    Tween& tween = _tweens[index];
    if (tween.delay <= 0) {
        tween.state = Tween::State::Running;
        TakeStartValue(tween);
    }
    return TweenHandle(this, index, tween.generation);
}

// Reads the target's present value as the start of the blend. It runs once per tween, from Finish
// or at the end of the delay, so a delayed tween starts from wherever its target is by then.
void TweenSystem::TakeStartValue(Tween& tween) {
    // A float tween has its start already and a path starts at its curve's start: neither reads its
    // target, nor looks it up (a stack of flights set off at once would feel it).
    if (tween.kind == Tween::Kind::Float || tween.kind == Tween::Kind::Path) {
        return;
    }
    SceneObject* object = tween.target.Get();
    if (!object) {
        return; // a lost target stops on the next update
    }
    Transform& transform = object->Transform();
    switch (tween.kind) {
    case Tween::Kind::Position:
        tween.from = Vec4(transform.Position(), 0);
        break;
    case Tween::Kind::LocalPosition:
        tween.from = Vec4(transform.LocalPosition(), 0);
        break;
    case Tween::Kind::Rotation:
        tween.from = FromQuat(transform.Rotation());
        break;
    case Tween::Kind::LocalRotation:
        tween.from = FromQuat(transform.LocalRotation());
        break;
    case Tween::Kind::Scale:
        tween.from = Vec4(transform.LocalScale(), 0);
        break;
    case Tween::Kind::Shake:
        tween.from = FromQuat(transform.LocalRotation());
        // The first swing is drawn here, so a delayed shake takes nothing from the random source
        // until it starts.
        _shakes[static_cast<std::size_t>(tween.extra)].Begin(_world.Random());
        break;
    case Tween::Kind::Float:
    case Tween::Kind::Path:
        break; // returned above
    }
}

TweenHandle TweenSystem::Move(SceneObject& target, const Vec3& position, float duration,
                              TweenOptions options) {
    const std::uint32_t index = Create(Tween::Kind::Position, &target, duration, options);
    _tweens[index].to = Vec4(position, 0);
    return Finish(index);
}

TweenHandle TweenSystem::MoveLocal(SceneObject& target, const Vec3& position, float duration,
                                   TweenOptions options) {
    const std::uint32_t index = Create(Tween::Kind::LocalPosition, &target, duration, options);
    _tweens[index].to = Vec4(position, 0);
    return Finish(index);
}

TweenHandle TweenSystem::Rotate(SceneObject& target, const Vec3& eulerAngles, float duration,
                                TweenOptions options) {
    const std::uint32_t index = Create(Tween::Kind::Rotation, &target, duration, options);
    // The end is kept as a quaternion, so the blend runs between two orientations and not through
    // the angles.
    _tweens[index].to = FromQuat(Space::FromEuler(eulerAngles));
    return Finish(index);
}

TweenHandle TweenSystem::RotateLocal(SceneObject& target, const Vec3& eulerAngles, float duration,
                                     TweenOptions options) {
    const std::uint32_t index = Create(Tween::Kind::LocalRotation, &target, duration, options);
    _tweens[index].to = FromQuat(Space::FromEuler(eulerAngles));
    return Finish(index);
}

TweenHandle TweenSystem::Scale(SceneObject& target, const Vec3& scale, float duration, TweenOptions options) {
    const std::uint32_t index = Create(Tween::Kind::Scale, &target, duration, options);
    _tweens[index].to = Vec4(scale, 0);
    return Finish(index);
}

TweenHandle TweenSystem::Scale(SceneObject& target, float uniformScale, float duration,
                               TweenOptions options) {
    return Scale(target, Vec3(uniformScale), duration, std::move(options));
}

TweenHandle TweenSystem::Float(const SceneObject* owner, float from, float to, float duration,
                               std::function<void(float)> setter, TweenOptions options) {
    const std::uint32_t index = Create(Tween::Kind::Float, owner, duration, options);
    _tweens[index].from = Vec4(from, 0, 0, 0);
    _tweens[index].to = Vec4(to, 0, 0, 0);
    _callbacks[index].setter = std::move(setter);
    return Finish(index);
}

TweenHandle TweenSystem::MoveAlongCurve(SceneObject& target, const BezierSegment& curve, float duration,
                                        int resolution, TweenOptions options) {
    const std::uint32_t index = Create(Tween::Kind::Path, &target, duration, options);
    // Reuses a released path slot if there is one. Build then measures the new curve into it
    // before Finish can start the tween.
    std::uint32_t path = 0;
    if (_freePaths.empty()) {
        path = static_cast<std::uint32_t>(_paths.size());
        _paths.emplace_back();
    } else {
        path = _freePaths.back();
        _freePaths.pop_back();
    }
    _paths[path].Build(curve, resolution);
    _tweens[index].extra = static_cast<std::int32_t>(path);
    return Finish(index);
}

TweenHandle TweenSystem::ShakeRotation(SceneObject& target, float duration, const Vec3& strength, int vibrato,
                                       float randomness, bool fadeOut, TweenOptions options) {
    const std::uint32_t index = Create(Tween::Kind::Shake, &target, duration, options);
    std::uint32_t shake = 0;
    if (_freeShakes.empty()) {
        shake = static_cast<std::uint32_t>(_shakes.size());
        _shakes.emplace_back();
    } else {
        shake = _freeShakes.back();
        _freeShakes.pop_back();
    }
    // `vibrato` counts segments per second: 10 over 0.25 seconds gives 2.5, rounded up to 3
    // segments. A negative product becomes 0, which Configure raises to its minimum of 2.
    const float swings = std::max(0.0f, static_cast<float>(vibrato) * duration);
    // The cap is applied before the cast, because converting a float beyond the range of int is
    // undefined behaviour.
    _shakes[shake].Configure(strength, static_cast<int>(std::ceil(std::min(swings, 1e6f))), randomness,
                             fadeOut);
    _tweens[index].extra = static_cast<std::int32_t>(shake);
    return Finish(index);
}

TweenHandle TweenSystem::ShakeRotation(SceneObject& target, float duration, float strength, int vibrato,
                                       float randomness, bool fadeOut, TweenOptions options) {
    return ShakeRotation(target, duration, Vec3(strength), vibrato, randomness, fadeOut, std::move(options));
}

Sequence TweenSystem::CreateSequence(std::function<void()> onComplete) {
    ++_activeSequences;
    std::uint32_t index = 0;
    if (!_freeSequences.empty()) {
        index = _freeSequences.back();
        _freeSequences.pop_back();
    } else {
        if (_sequences.size() == _sequenceCapacity) {
            const std::size_t grown = std::max<std::size_t>(_sequenceCapacity * 2, 4);
            if (!_warnedSequences) {
                _warnedSequences = true;
                Log::Warning(fmt::format(
                    "Tween sequence capacity of {} exceeded: growing to {}; raise it with SetCapacity",
                    _sequenceCapacity, grown));
            }
            _sequenceCapacity = grown;
            ReserveSequences(grown);
        }
        index = static_cast<std::uint32_t>(_sequences.size());
        _sequences.emplace_back();
        _sequenceCallbacks.emplace_back();
    }
    SequenceSlot& slot = _sequences[index];
    // The slot keeps the generation it was given at its last release, so handles to the sequence
    // that used it before stay inactive.
    slot.state = SequenceSlot::State::Active;
    slot.pending = 0;
    // CompleteSequences passes over a sequence born in the current update, so one created in a
    // callback has until the next update to be given its tweens.
    slot.bornInUpdate = _updateIndex;
    _sequenceCallbacks[index] = std::move(onComplete);
    return Sequence(this, index, slot.generation);
}

// Values move first, then tween callbacks run, then sequence callbacks. A sequence whose last
// tween ends in this update therefore completes in the same update, after that tween's own
// callback.
void TweenSystem::Update(float deltaTime) {
    if (_updating) {
        return; // called from inside a callback or setter: the running update goes on
    }
    _updating = true;
    ++_updateIndex;
    // Tweens appended during the walk were born in this update and wait for the next one. Between
    // updates every live tween is moving (completing ones are released at the end of each update), so
    // the walk ends once that many have moved; free slots past the last of them are not visited. A
    // tween stopped by a setter before its turn keeps the count from running out, and the walk then
    // simply goes on to the end.
    std::size_t owed = _activeTweens;
    for (std::uint32_t index = 0; owed > 0 && index < _tweens.size(); ++index) {
        // This reference is not used after Advance, where a setter may add tweens and move the
        // pool. The size is read again on each pass for the same reason.
        const Tween& tween = _tweens[index];
        const bool moving = tween.state == Tween::State::Running || tween.state == Tween::State::Delayed;
        if (moving && tween.bornInUpdate != _updateIndex) {
            --owed;
            Advance(index, deltaTime);
        }
    }
    FireCompletions();
    CompleteSequences();
    _updating = false;
}

// Moves one tween by the time step. A target that is gone or queued for destruction stops the
// tween, and with it its sequence, even while the delay is still running.
void TweenSystem::Advance(std::uint32_t index, float deltaTime) {
    Tween& tween = _tweens[index];
    SceneObject* object = nullptr;
    if (tween.hasTarget) {
        object = tween.target.Get();
        if (!object || object->IsDestroyQueued()) {
            StopTween(index);
            return;
        }
    }
    if (tween.state == Tween::State::Delayed) {
        tween.delay -= deltaTime;
        if (tween.delay > 0) {
            return;
        }
        // With 0.1 seconds of delay left and a step of 0.25, the delay becomes -0.15 and the tween
        // starts with 0.15 seconds already elapsed.
        deltaTime = -tween.delay; // the time left over after the delay counts toward the tween
        tween.delay = 0;
        tween.state = Tween::State::Running;
        TakeStartValue(tween);
    }
    tween.elapsed += deltaTime;
    // 0.3 seconds into a tween of 0.5 gives 0.6, and anything past the end gives 1. A duration of
    // zero or less goes straight to the end, with no division.
    const float progress = tween.duration > 0 ? std::min(tween.elapsed / tween.duration, 1.0f) : 1.0f;
    if (progress >= 1.0f) {
        // The state and the queue entry are set before Apply, because a setter called there may
        // stop this tween. The entry then no longer matches and FireCompletions skips it.
        tween.state = Tween::State::Completing;
        _completing.push_back({index, tween.generation});
    }
    Apply(index, object, progress);
}

// Writes the value for this progress to the target. `object` may be null only for a float tween,
// the one kind that can be without a target.
void TweenSystem::Apply(std::uint32_t index, SceneObject* object, float progress) {
    const Tween& tween = _tweens[index];
    const float eased = Evaluate(tween.ease, progress);
    const bool done = progress >= 1.0f;
    switch (tween.kind) {
    case Tween::Kind::Position:
        // Back and Elastic give eased values outside 0 to 1, and the mix then goes past the ends:
        // from 0 to 10, an eased value of 1.1 gives 11.
        object->Transform().SetPosition(Vec3(glm::mix(tween.from, tween.to, eased)));
        break;
    case Tween::Kind::LocalPosition:
        object->Transform().SetLocalPosition(Vec3(glm::mix(tween.from, tween.to, eased)));
        break;
    case Tween::Kind::Rotation:
        // On the last step the stored end is written as it is, so that rounding in the blend
        // cannot leave the target slightly off.
        object->Transform().SetRotation(done ? ToQuat(tween.to)
                                             : Space::Slerp(ToQuat(tween.from), ToQuat(tween.to), eased));
        break;
    case Tween::Kind::LocalRotation:
        object->Transform().SetLocalRotation(
            done ? ToQuat(tween.to) : Space::Slerp(ToQuat(tween.from), ToQuat(tween.to), eased));
        break;
    case Tween::Kind::Scale:
        object->Transform().SetLocalScale(Vec3(glm::mix(tween.from, tween.to, eased)));
        break;
    case Tween::Kind::Path:
        // PointAtFraction clamps its input, so an ease that overshoots holds a path tween at the
        // end of its curve instead of leaving it.
        object->Transform().SetPosition(_paths[static_cast<std::size_t>(tween.extra)].PointAtFraction(eased));
        break;
    case Tween::Kind::Shake: {
        RotationShake& shake = _shakes[static_cast<std::size_t>(tween.extra)];
        // Takes the plain progress, not the eased one: the ease shapes the blend inside each
        // segment. The last step uses a zero offset.
        const Vec3 offset = done ? VecZero : shake.Offset(progress, tween.ease, _world.Random());
        // The offset is applied to the start rotation, not to the present one, so swings do not
        // add up from frame to frame.
        object->Transform().SetLocalRotation(ToQuat(tween.from) * Space::FromEuler(offset));
        break;
    }
    case Tween::Kind::Float:
        CallSetter(index, glm::mix(tween.from.x, tween.to.x, eased)); // last: the setter may change the pool
        break;
    }
}

void TweenSystem::CallSetter(std::uint32_t index, float value) {
    // Held outside the pool while it runs, so that the setter may stop this tween or start others.
    std::function<void(float)> setter = std::move(_callbacks[index].setter);
    const std::uint32_t generation = _tweens[index].generation;
    RunLogged("setter", [&] {
        if (setter) {
            setter(value);
        }
    });
    // The pool is indexed afresh, as the setter may have made it grow. The setter goes back only
    // if the same tween still holds the slot; otherwise it could end up on a new tween that took
    // the slot.
    if (_tweens[index].generation == generation && _tweens[index].state != Tween::State::Free) {
        _callbacks[index].setter = std::move(setter);
    }
}

// Ends each tween that finished in this update. The slot is released before its callback runs, so
// the callback finds the tween inactive and may start a new one in the same slot.
void TweenSystem::FireCompletions() {
    for (std::size_t i = 0; i < _completing.size(); ++i) {
        // Copied, as are the callback and the sequence index below, because nothing in the slot
        // may be relied on once it is released.
        const Due due = _completing[i];
        Tween& tween = _tweens[due.index];
        if (tween.generation != due.generation || tween.state != Tween::State::Completing) {
            continue; // stopped by an earlier callback
        }
        std::function<void()> callback = std::move(_callbacks[due.index].onComplete);
        const std::int32_t sequence = tween.sequence;
        tween.sequence = -1;
        ReleaseTween(due.index);
        if (sequence >= 0) {
            // Counted down before the callback, so that a callback which stops the sequence or
            // joins more tweens works with the right number. Stopping a sequence detaches its
            // members, so an index still held here names a live one.
            --_sequences[static_cast<std::size_t>(sequence)].pending;
        }
        if (callback) {
            RunLogged("completion callback", callback);
        }
    }
    _completing.clear();
}

// Works in two passes: it first lists the sequences that are due, then runs their callbacks, so a
// callback that creates sequences does not disturb the search.
void TweenSystem::CompleteSequences() {
    for (std::uint32_t index = 0; index < _sequences.size(); ++index) {
        const SequenceSlot& slot = _sequences[index];
        if (slot.state == SequenceSlot::State::Active && slot.pending == 0 &&
            slot.bornInUpdate != _updateIndex) {
            _sequencesDone.push_back({index, slot.generation});
        }
    }
    for (std::size_t i = 0; i < _sequencesDone.size(); ++i) {
        const Due due = _sequencesDone[i];
        const SequenceSlot& slot = _sequences[due.index];
        // An earlier callback in this loop may have stopped this sequence, or its slot may already
        // serve another one.
        if (slot.generation != due.generation || slot.state != SequenceSlot::State::Active) {
            continue;
        }
        std::function<void()> callback = std::move(_sequenceCallbacks[due.index]);
        ReleaseSequence(due.index);
        if (callback) {
            RunLogged("sequence completion callback", callback);
        }
    }
    _sequencesDone.clear();
}

void TweenSystem::Stop(TweenHandle tween) {
    if (IsActive(tween)) {
        StopTween(tween._index);
    }
}

// The system is compared first, so a default handle or one from another system never reaches the
// pool. A tween in the Completing state still counts as active.
bool TweenSystem::IsActive(TweenHandle tween) const {
    return tween._system == this && tween._index < _tweens.size() &&
           _tweens[tween._index].generation == tween._generation &&
           _tweens[tween._index].state != Tween::State::Free;
}

void TweenSystem::Join(Sequence sequence, TweenHandle tween) {
    if (!IsActive(sequence) || !IsActive(tween)) {
        return;
    }
    Tween& record = _tweens[tween._index];
    // A tween at its end or already in a sequence is refused, so each one is counted in at most
    // one `pending`.
    if (record.state == Tween::State::Completing || record.sequence >= 0) {
        return;
    }
    record.sequence = static_cast<std::int32_t>(sequence._index);
    ++_sequences[sequence._index].pending;
}

void TweenSystem::SetOnComplete(Sequence sequence, std::function<void()> callback) {
    if (IsActive(sequence)) {
        _sequenceCallbacks[sequence._index] = std::move(callback);
    }
}

void TweenSystem::Stop(Sequence sequence) {
    if (IsActive(sequence)) {
        StopSequence(sequence._index);
    }
}

bool TweenSystem::IsActive(Sequence sequence) const {
    return sequence._system == this && sequence._index < _sequences.size() &&
           _sequences[sequence._index].generation == sequence._generation &&
           _sequences[sequence._index].state == SequenceSlot::State::Active;
}

// Releases the tweens directly instead of through StopTween, since all sequences are released here
// as well. No completion callback runs, and inside an update the entries still queued no longer
// match their slots.
void TweenSystem::StopAll() {
    for (std::uint32_t index = 0; index < _tweens.size(); ++index) {
        if (_tweens[index].state != Tween::State::Free) {
            ReleaseTween(index);
        }
    }
    for (std::uint32_t index = 0; index < _sequences.size(); ++index) {
        if (_sequences[index].state == SequenceSlot::State::Active) {
            ReleaseSequence(index);
        }
    }
}

int TweenSystem::StopTweensOf(const SceneObject& object) {
    const ObjectRef target(&object);
    int stopped = 0;
    for (std::uint32_t index = 0; index < _tweens.size(); ++index) {
        const Tween& tween = _tweens[index];
        // The state is read for each slot in turn, because stopping one tween may already have
        // released others of its sequence further along.
        if (tween.state != Tween::State::Free && tween.hasTarget && tween.target == target) {
            StopTween(index);
            ++stopped;
        }
    }
    return stopped;
}

// The sequence index is read first because ReleaseTween clears it. The tween is free by the time
// StopSequence walks the pool, so it is not released twice.
void TweenSystem::StopTween(std::uint32_t index) {
    const std::int32_t sequence = _tweens[index].sequence;
    ReleaseTween(index);
    if (sequence >= 0) {
        StopSequence(static_cast<std::uint32_t>(sequence)); // a sequence runs as one
    }
}

// Returns the slot and its side slot to the free lists. It must be called once per live tween: a
// second call would list the slot twice and take one too many from _activeTweens. It leaves the
// sequence's `pending` alone, which is up to the caller.
void TweenSystem::ReleaseTween(std::uint32_t index) {
    Tween& tween = _tweens[index];
    if (tween.kind == Tween::Kind::Path && tween.extra >= 0) {
        _freePaths.push_back(static_cast<std::uint32_t>(tween.extra));
    } else if (tween.kind == Tween::Kind::Shake && tween.extra >= 0) {
        _freeShakes.push_back(static_cast<std::uint32_t>(tween.extra));
    }
    tween.extra = -1;
    tween.sequence = -1;
    tween.state = Tween::State::Free;
    tween.target = {};
    NextGeneration(tween.generation);
    _callbacks[index].onComplete = nullptr;
    _callbacks[index].setter = nullptr;
    _freeTweens.push_back(index);
    --_activeTweens;
}

void TweenSystem::StopSequence(std::uint32_t index) {
    if (_sequences[index].state != SequenceSlot::State::Active) {
        return;
    }
    // Read before ReleaseSequence sets the count to 0. A sequence with no unfinished tweens is
    // spared the walk through the whole pool.
    const bool hasMembers = _sequences[index].pending > 0;
    ReleaseSequence(index);
    if (!hasMembers) {
        return;
    }
    const auto sequence = static_cast<std::int32_t>(index);
    for (std::uint32_t i = 0; i < _tweens.size(); ++i) {
        if (_tweens[i].state != Tween::State::Free && _tweens[i].sequence == sequence) {
            _tweens[i].sequence = -1;
            // Uses ReleaseTween and not StopTween, which would call back into this method for each
            // member.
            ReleaseTween(i);
        }
    }
}

// Frees the slot without touching its tweens; a caller must have detached or released them, or
// know that none are left.
void TweenSystem::ReleaseSequence(std::uint32_t index) {
    SequenceSlot& slot = _sequences[index];
    slot.state = SequenceSlot::State::Free;
    slot.pending = 0;
    NextGeneration(slot.generation);
    _sequenceCallbacks[index] = nullptr;
    _freeSequences.push_back(index);
    --_activeSequences;
}

} // namespace Kiln
